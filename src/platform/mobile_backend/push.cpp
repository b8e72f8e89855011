/*
 * Passes push events from any thread to listeners on the main thread. The raising functions only
 * post a closure that owns the event's data; when the main loop runs it, the matching list calls
 * the listeners it holds by then. Both lists share one template, and a state reset empties them.
 */
#include "platform/mobile_backend/push.h"

#include <mutex>
#include <vector>

#include "base/reset/global_reset.h"
#include "engine/engine.h"

namespace platform::mobile_backend::push {
namespace {

template <class Listener>
struct Listeners {
  std::vector<std::pair<int, Listener>> entries;

  int Add(Listener listener) {
    entries.emplace_back(++lastId, std::move(listener));
    return lastId;
  }
  void Remove(int id) {
    std::erase_if(entries, [id](const auto& entry) { return entry.first == id; });
  }
  // Calls every listener present when the call starts and still present when its turn comes.
  template <class Argument>
  void Call(const Argument& argument) {
    // Takes the ids first, since a listener may add or remove others while it runs; one added
    // during the call is not among them and first hears the next event.
    std::vector<int> ids;
    for (const auto& entry : entries) ids.push_back(entry.first);
    for (const int id : ids) {
      for (const auto& entry : entries)
        if (entry.first == id) {
          // The copy keeps the function alive if the listener removes itself, and the break leaves
          // the loop before iterators that the call may have invalidated are used again.
          const Listener listener = entry.second;
          listener(argument);
          break;
        }
    }
  }
  // Ids start at 1, and a removal does not free one for reuse; a reset starts the count again.
  int lastId = 0;
};

// Listeners are added and called on the main thread.
Listeners<RegistrationListener> g_registration;
Listeners<NotificationListener> g_notification;

}  // namespace

int AddRegistrationListener(RegistrationListener listener) { return g_registration.Add(std::move(listener)); }
void RemoveRegistrationListener(int id) { g_registration.Remove(id); }
int AddNotificationListener(NotificationListener listener) { return g_notification.Add(std::move(listener)); }
void RemoveNotificationListener(int id) { g_notification.Remove(id); }

void RaiseRegistration(std::optional<std::string> errorMessage) {
  engine::Engine::Post([errorMessage = std::move(errorMessage)] { g_registration.Call(errorMessage); });
}

void RaiseNotification(Payload payload) {
  engine::Engine::Post([payload = std::move(payload)] { g_notification.Call(payload); });
}

}  // namespace platform::mobile_backend::push

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] {
                                 platform::mobile_backend::push::g_registration = {};
                                 platform::mobile_backend::push::g_notification = {};
                               }};
}  // namespace
