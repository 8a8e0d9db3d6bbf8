/*
 * Installs the fault notice, then ignores SIGXFSZ for the whole process.
 */
#include "engine/platform/process_start.h"

#include <signal.h>

namespace vexel::platform {

void StartProcess(FatalNotice notice) {
  InstallFatalSignalHandler(notice);
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace vexel::platform
