/*
 * Tests a list of client pointers that may change while it is being walked. A walk follows the
 * order of adding, skips clients removed before their turn and reaches those added on the way. The
 * list stores pointers to the tests' own objects.
 */
#include "platform/rooms/client_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::rooms::ClientList;

namespace {

struct Client {
  std::string name;
};

std::vector<std::string> Walk(ClientList<Client>& list) {
  std::vector<std::string> seen;
  list.ForEach([&](Client& client) { seen.push_back(client.name); });
  return seen;
}

TEST(ClientList, WalksInTheOrderClientsCameWhileTheyComeAndGoDuringTheWalk) {
  Client a{"a"}, b{"b"}, c{"c"}, d{"d"}, e{"e"};
  ClientList<Client> list;
  for (Client* client : {&a, &b, &c, &d}) list.Add(client);
  std::vector<std::string> seen;
  list.ForEach([&](Client& client) {
    seen.push_back(client.name);
    if (&client == &a) list.Remove(&b);  // goes before its turn
    if (&client == &c) {
      list.Remove(&c);  // leaves during its own turn
      list.Add(&e);     // comes and is walked in the same walk
    }
  });
  // b went before its turn and is missing; c was already being visited, so it still counts in this
  // walk.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "c", "d", "e"}));
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"a", "d", "e"}));
}

TEST(ClientList, AClientLeavingAfterTheGapsClosedLeavesItsOwnPlace) {
  Client a{"a"}, b{"b"}, c{"c"}, d{"d"};
  ClientList<Client> list;
  for (Client* client : {&a, &b, &c, &d}) list.Add(client);
  list.Remove(&a);
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"b", "c", "d"}));
  // With a gone, b has moved from second place to first. A remembered old place would take out c
  // instead.
  list.Remove(&b);
  list.Remove(&b);  // a second time changes nothing
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"c", "d"}));
  list.Remove(&d);
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"c"}));
}

}  // namespace
