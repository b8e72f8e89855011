#include "service_logic/rooms/sequenced_inbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using service_logic::rooms::SequencedInbox;

namespace {

constexpr int kAll = -1;

struct Arrival {
  std::uint64_t sequence;
  std::string item;
  int take;  // items taken after this arrival, while it hands them out (kAll: until it stops)
};

struct Case {
  const char* name;
  std::vector<Arrival> arrivals;
  std::vector<std::string> handedOut;
};

TEST(SequencedInbox, HandsOutEachItemOnceInSequenceWhateverOrderAndRepeatsTheyCameIn) {
  const std::vector<Case> cases = {
      {"in order", {{1, "1a", kAll}, {2, "2a", kAll}, {3, "3a", kAll}}, {"1a", "2a", "3a"}},
      {"backwards", {{3, "3a", 0}, {2, "2a", 0}, {1, "1a", kAll}}, {"1a", "2a", "3a"}},
      {"repeats of the next and of old ones",
       {{1, "1a", 0}, {1, "1b", 0}, {2, "2a", kAll}, {2, "2b", kAll}, {1, "1c", kAll}},
       {"1a", "2a"}},
      {"repeats while later ones wait",
       {{1, "1a", 0}, {3, "3a", 0}, {1, "1b", 0}, {3, "3b", 0}, {2, "2a", kAll}},
       {"1a", "2a", "3a"}},
      {"a repeat of the next while it waits",
       {{2, "2a", 0}, {3, "3a", 0}, {1, "1a", 1}, {2, "2b", kAll}},
       {"1a", "2a", "3a"}},
  };
  for (const Case& c : cases) {
    SequencedInbox<std::string> inbox;
    std::vector<std::string> handedOut;
    for (const Arrival& arrival : c.arrivals) {
      inbox.Push(arrival.sequence, arrival.item);
      for (int taken = 0; taken != arrival.take; ++taken) {
        auto item = inbox.Pop();
        if (!item) break;
        handedOut.push_back(*item);
      }
    }
    EXPECT_EQ(handedOut, c.handedOut) << c.name;
    EXPECT_EQ(inbox.Waiting(), 0u) << c.name;
  }
}

}  // namespace
