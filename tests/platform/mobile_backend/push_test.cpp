/*
 * Drives the push hooks by hand: listeners are added, events are raised, and one engine step hands
 * the events out. Raising only queues, so a test has to step the engine before it looks at what
 * was heard. A listener is known by the int that adding it returned, and the same int takes it off
 * again.
 */
#include "platform/mobile_backend/push.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "support/engine_fixture.h"

namespace push = platform::mobile_backend::push;

using PushHooks = EngineFixture;

TEST_F(PushHooks, ListenersHearRaisedEventsInALaterFrameUntilRemoved) {
  std::vector<std::string> heard;
  const int first = push::AddRegistrationListener(
      [&](const std::optional<std::string>& error) { heard.push_back("first:" + error.value_or("ok")); });
  const int second = push::AddRegistrationListener(
      [&](const std::optional<std::string>& error) { heard.push_back("second:" + error.value_or("ok")); });
  const int notified =
      push::AddNotificationListener([&](const push::Payload& payload) { heard.push_back("note:" + payload.at("k")); });

  push::RaiseRegistration(std::nullopt);
  push::RaiseRegistration("SENDER_ID_MISMATCH");
  push::RaiseNotification({{"k", "v"}});
  EXPECT_TRUE(heard.empty());
  engine::Engine::Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"first:ok", "second:ok", "first:SENDER_ID_MISMATCH",
                                             "second:SENDER_ID_MISMATCH", "note:v"}));

  heard.clear();
  push::RemoveRegistrationListener(first);
  push::RemoveNotificationListener(notified);
  push::RaiseRegistration(std::nullopt);
  push::RaiseNotification({{"k", "w"}});
  engine::Engine::Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"second:ok"}));
  push::RemoveRegistrationListener(second);
}

TEST_F(PushHooks, AListenerRemovedByAnEarlierOneIsNotCalled) {
  int later = 0;
  int calls = 0;
  // Captures `later` by reference, because the second listener's number is known only after this
  // one has been added.
  push::AddNotificationListener([&](const push::Payload&) {
    ++calls;
    push::RemoveNotificationListener(later);
  });
  // Adds 100 so that a wrongful call shows up as 101 and can't pass for a second call of the first
  // listener.
  later = push::AddNotificationListener([&](const push::Payload&) { calls += 100; });
  push::RaiseNotification({});
  engine::Engine::Step();
  EXPECT_EQ(calls, 1);
}
