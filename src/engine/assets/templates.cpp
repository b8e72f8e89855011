/*
 * Keeps a table from address to builder and makes object trees from it. Instantiate runs the
 * builder inside an awake batch, and InstantiateAsync posts that same call to the main loop's
 * queue.
 */
#include "engine/assets/templates.h"

#include <map>

#include "base/log/log.h"
#include "engine/awake_batch.h"
#include "engine/engine.h"

namespace assets {
namespace {

std::map<std::string, TemplateBuilder>& Templates() {
  // Built on first use, so a registration made during static initialisation already finds the
  // table.
  static std::map<std::string, TemplateBuilder> templates;
  return templates;
}

}  // namespace

engine::Ref<engine::GameObject> Instantiate(const std::string& address) {
  auto found = Templates().find(address);
  if (found == Templates().end() || !found->second) {
    base::log::Error("Unknown template address: '" + address + "'");
    return {};
  }
  engine::Ref<engine::GameObject> root;
  {
    // The inner block ends the batch before the return, so an outermost call hands back a root
    // whose Awake hooks have run.
    engine::AwakeBatch batch;
    root = found->second();
  }
  if (!root) base::log::Error("Template '" + address + "' built nothing");
  return root;
}

void RegisterTemplate(const std::string& address, TemplateBuilder build) { Templates()[address] = std::move(build); }

bool HasTemplate(const std::string& address) { return Templates().count(address) > 0; }

void InstantiateAsync(const std::string& address, std::function<void(engine::Ref<engine::GameObject>)> onComplete) {
  engine::Engine::Post([address, onComplete = std::move(onComplete)] {
    auto root = Instantiate(address);
    if (onComplete) onComplete(root);
  });
}

}  // namespace assets
