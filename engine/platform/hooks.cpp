/*
 * Keeps, per hook id, a chain sorted by descending priority; Hook objects are shared between the
 * chain and any snapshot a running RunHooks holds, which is what lets a removal reach a run
 * already under way.
 */
#include "engine/platform/hooks.h"

#include "engine/platform/service_reset.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace vexel::platform {

namespace {

struct Hook {
  HookFunction function;
  void* context;
  int priority;
  bool removed = false;
};

using Chain = std::vector<std::shared_ptr<Hook>>;

std::map<int, Chain>& Chains() {
  static std::map<int, Chain> chains;
  return chains;
}

}  // namespace

void AddHook(int id, HookFunction function, void* context, int priority) {
  Chain& chain = Chains()[id];
  // Insert before the first lower-priority hook: with priorities 0 and -10000 in place, a new 0
  // lands between them.
  auto at = std::find_if(chain.begin(), chain.end(),
                         [&](const auto& hook) { return hook->priority < priority; });
  chain.insert(at, std::make_shared<Hook>(Hook{function, context, priority}));
}

void RemoveHook(int id, HookFunction function, void* context) {
  Chain& chain = Chains()[id];
  auto at = std::find_if(chain.begin(), chain.end(), [&](const auto& hook) {
    return hook->function == function && hook->context == context;
  });
  if (at == chain.end()) return;
  (*at)->removed = true;
  chain.erase(at);
}

Event* RunHooks(int id, Event* data) {
  // A snapshot, so that hooks may add or remove hooks while the chain runs.
  const Chain snapshot = Chains()[id];
  for (const auto& hook : snapshot) {
    if (hook->removed) continue;
    data = hook->function(id, data, hook->context);
  }
  return data;
}

int HookCount(int id) { return static_cast<int>(Chains()[id].size()); }

}  // namespace vexel::platform

namespace vexel::platform::detail {
void ResetHooks() { Chains().clear(); }
}  // namespace vexel::platform::detail
