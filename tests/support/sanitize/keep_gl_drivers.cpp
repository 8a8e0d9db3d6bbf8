// Linked into every test program of a sanitizer build. The leak checker
// runs when the process ends, after Mesa has unloaded its OpenGL driver;
// what the driver left allocated then shows with no module to name it, so
// no suppression can match. A driver stays loaded to the end instead: what
// it keeps stays reachable, and a leak of its own would show under its name.
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace {

bool IsGlDriver(void* handle) {
  link_map* map = nullptr;
  if (handle == nullptr || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return false;
  return std::strstr(map->l_name, "_dri.so") != nullptr || std::strstr(map->l_name, "libgallium") != nullptr;
}

}  // namespace

extern "C" int dlclose(void* handle) {
  if (IsGlDriver(handle)) return 0;
  using Close = int (*)(void*);
  static const Close next = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
  return next(handle);
}
