/*
 * Calls the mobile routes through the API object itself, with no socket. The fixture registers the
 * routes on a scratch database, opens a session and keeps its bearer token, which each count query
 * then sends.
 */
#include "server/mobile_routes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_folder.h"

namespace {

using namespace std::chrono_literals;

struct MobileRoutes : ::testing::Test {
  MobileRoutes() : sessions(60s, 8), api(sessions) {
    EXPECT_TRUE(server::RegisterMobileRoutes(api, metrics, scratch.path() / "server.sqlite3", {}));
    const auto opened = api.Handle("/v1/session", "", R"({"identity": "0a1b2c3d-1111-4222-8333-444455556666"})", now);
    bearer = "Bearer " + opened.body.value("session", "");
  }
  // A count of the class "Score" with `paging` as the query's last members.
  server::ApiAnswer Count(const std::string& paging) {
    return api.Handle("/v1/mobile/Count", bearer, R"({"query": {"class": "Score", "where": [], )" + paging + "}}", now);
  }

  ScratchFolder scratch;
  server::Sessions::Clock::time_point now{1000s};
  server::Sessions sessions;
  // Built from `sessions`, so it must stay declared after it.
  server::Api api;
  server::Metrics metrics;
  std::string bearer;
};

TEST_F(MobileRoutes, ALimitOrSkipThatIsNoIntegerIsRefused) {
  // A valid page first: the count of 0 shows that the refusals below come from the paging values
  // alone.
  ASSERT_EQ(Count(R"("limit": 5, "skip": 0)").body, (nlohmann::json{{"ok", {{"count", 0}}}}));
  for (const char* paging :
       {R"("limit": 2.5, "skip": 0)", R"("limit": -4.6e19, "skip": 0)", R"("skip": 1e300)", R"("skip": 0.5)"}) {
    // A refusal still has status 200; the error code is in the body.
    const auto answer = Count(paging);
    EXPECT_EQ(answer.status, 200u) << paging;
    EXPECT_EQ(answer.body.value(nlohmann::json::json_pointer("/error/code"), ""), "InvalidArgument")
        << paging << ": " << answer.body.dump();
  }
}

}  // namespace
