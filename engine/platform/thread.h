// Worker threads. Any thread may start one.
#pragma once

#include <functional>

namespace vexel::platform {

// Starts a detached thread running entry(argument); it is never joined.
// Whatever the entry throws is caught and dropped: workers report through
// their results, never by ending the process.
void StartThread(std::function<void(void*)> entry, void* argument);

// How many of those threads are still running.
int RunningThreads();

}  // namespace vexel::platform
