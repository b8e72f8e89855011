/*
 * Runs a ServiceLink against a real server on a loopback port. The link asks its callback for the
 * device's identity when it needs a session, then sends that session along with its calls, so the
 * `asked` counters show how many sessions were opened. Answers come in three kinds: Ok, Refused by
 * a server that was reached, and Unreachable.
 */
#include "platform/net/service_link.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/running_server.h"

namespace {

using platform::net::ServiceAnswer;
using platform::net::ServiceLink;

// A server whose one route answers with the caller's owner, or refuses a negative amount.
void AddRoutes(server::Server& s) {
  s.Routes().Route("/v1/test/Spend", [](const server::ApiRequest& request) {
    // The conversion to int throws when the amount is text such as "many"; the caller then sees
    // BadRequest.
    const int amount = request.body.at("amount");
    if (amount < 0) return server::ApiAnswer::ServiceError("InvalidAmount", "no negative amounts");
    return server::ApiAnswer::Ok({{"owner", request.owner}, {"amount", amount}});
  });
}

platform::net::ServerAddress Loopback(std::uint16_t port) {
  platform::net::ServerAddress address;
  address.host = "127.0.0.1";
  address.port = port;
  return address;
}

TEST(ServiceLink, OpensOneSessionAndCarriesItOnEveryCall) {
  RunningServer server(RunningServer::Loopback(), AddRoutes);
  int asked = 0;
  ServiceLink link(Loopback(server.Port()), [&] {
    ++asked;
    return std::string("device-7");
  });
  for (int amount : {1, 2, 3}) {
    const auto answer = link.Call("/v1/test/Spend", {{"amount", amount}});
    ASSERT_EQ(answer.kind, ServiceAnswer::Kind::Ok) << answer.code << ": " << answer.message;
    EXPECT_EQ(answer.result["amount"], amount);
    // The body never names an owner. The server derives it from the session, which is how the test
    // knows the session came along.
    EXPECT_EQ(answer.result["owner"], server::OwnerKeyOf("device-7"));
  }
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(link.Owner(), server::OwnerKeyOf("device-7"));

  const auto refused = link.Call("/v1/test/Spend", {{"amount", -1}});
  EXPECT_EQ(refused.kind, ServiceAnswer::Kind::Refused);
  EXPECT_EQ(refused.code, "InvalidAmount");
  const auto malformed = link.Call("/v1/test/Spend", {{"amount", "many"}});
  EXPECT_EQ(malformed.kind, ServiceAnswer::Kind::Refused);
  EXPECT_EQ(malformed.code, "BadRequest");
  const auto unknown = link.Call("/v1/test/Nothing", nlohmann::json::object());
  EXPECT_EQ(unknown.kind, ServiceAnswer::Kind::Refused);
}

TEST(ServiceLink, AServerRestartCostsASessionNotTheCall) {
  // Held in an optional so the test can destroy the server and build another in its place.
  std::optional<RunningServer> server(std::in_place, RunningServer::Loopback(), AddRoutes);
  // Remembered because the link keeps this address; the second server must listen on the same
  // port.
  const std::uint16_t port = server->Port();
  int asked = 0;
  ServiceLink link(Loopback(port), [&] {
    ++asked;
    return std::string("device-8");
  });
  ASSERT_EQ(link.Call("/v1/test/Spend", {{"amount", 1}}).kind, ServiceAnswer::Kind::Ok);

  server.reset();
  // The link reports an absent server as an answer with a message, and stays usable for the later
  // call.
  const auto down = link.Call("/v1/test/Spend", {{"amount", 1}});
  EXPECT_EQ(down.kind, ServiceAnswer::Kind::Unreachable);
  EXPECT_FALSE(down.message.empty());

  server::Config again = RunningServer::Loopback();
  again.port = port;
  server.emplace(again, AddRoutes);
  const auto answer = link.Call("/v1/test/Spend", {{"amount", 2}});
  ASSERT_EQ(answer.kind, ServiceAnswer::Kind::Ok) << answer.code << ": " << answer.message;
  EXPECT_EQ(answer.result["owner"], server::OwnerKeyOf("device-8"));
  EXPECT_EQ(asked, 2);  // the new server knew no session: one more, and the call went through
}

}  // namespace
