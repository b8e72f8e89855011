/*
 * Sends requests straight into the API's Handle, with no network and with a clock the tests move
 * by hand. Opening a session with an identity gives a token, later posts carry it as a bearer
 * header, and the session table turns it into the owner that the route sees. A small test route
 * echoes that owner and counts its runs, so a test can tell a refused request from one that
 * reached the end of the route.
 */
#include "server/api.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using server::Api;
using server::ApiAnswer;
using server::ApiRequest;
using server::Sessions;
using namespace std::chrono_literals;

struct ApiFixture : ::testing::Test {
  // Sessions last 60 seconds without use and the table holds three. The sessions member is
  // declared before api because api is constructed from it.
  ApiFixture() : sessions(60s, 3), api(sessions) {
    api.Route("/v1/test/WhoAmI", [this](const ApiRequest& request) {
      // Read before the counter goes up: a missing or mistyped count throws here, so such a
      // request leaves calls unchanged.
      const int count = request.body.at("count").get<int>();
      ++calls;
      return ApiAnswer::Ok({{"owner", request.owner}, {"count", count}});
    });
  }
  ApiAnswer Post(const std::string& path, const std::string& token, const std::string& body) {
    return api.Handle(path, token.empty() ? "" : "Bearer " + token, body, now);
  }
  std::string Login(const std::string& identity) {
    const auto answer = Post("/v1/session", "", nlohmann::json{{"identity", identity}}.dump());
    EXPECT_EQ(answer.status, 200u) << answer.body.dump();
    return answer.body.value("session", "");
  }

  Sessions::Clock::time_point now{1000s};
  Sessions sessions;
  Api api;
  int calls = 0;
};

TEST_F(ApiFixture, TheOwnerComesFromTheSessionAndIsAHashOfTheIdentity) {
  const std::string token = Login("Device-A");
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(Post("/v1/session", "", R"({"identity": "Device-A"})").body["owner"], server::OwnerKeyOf("Device-A"));
  // The body claims another owner, but the reply must carry the one from the session.
  const auto answer = Post("/v1/test/WhoAmI", token, R"({"count": 2, "owner": "someone-else"})");
  ASSERT_EQ(answer.status, 200u);
  const std::string owner = answer.body["ok"]["owner"];
  EXPECT_EQ(owner, server::OwnerKeyOf("Device-A"));
  EXPECT_EQ(owner.find("Device-A"), std::string::npos);
  EXPECT_NE(owner, server::OwnerKeyOf("device-a"));
  EXPECT_EQ(answer.body["ok"]["count"], 2);
}

TEST_F(ApiFixture, ABadRequestIsRefusedAndTheRouteDoesNothing) {
  const std::string token = Login("Device-A");
  // The made-up session is as long as a real token, so its length can't give it away. The newline
  // is written as a JSON escape, so the body parses and it is the identity itself that is refused.
  const struct {
    const char* what;
    std::string path, token, body;
    unsigned status;
    const char* code;
  } cases[] = {
      {"no session", "/v1/test/WhoAmI", "", R"({"count": 1})", 401, "SessionInvalid"},
      {"a made-up session", "/v1/test/WhoAmI", std::string(64, 'a'), R"({"count": 1})", 401, "SessionInvalid"},
      {"a short session", "/v1/test/WhoAmI", "abc", R"({"count": 1})", 401, "SessionInvalid"},
      {"not JSON", "/v1/test/WhoAmI", token, "{\"count\": 1", 400, "BadRequest"},
      {"not an object", "/v1/test/WhoAmI", token, "[1]", 400, "BadRequest"},
      {"a field of the wrong type", "/v1/test/WhoAmI", token, R"({"count": "one"})", 400, "BadRequest"},
      {"an unknown route", "/v1/test/Nothing", token, "{}", 404, "NotFound"},
      {"an empty identity", "/v1/session", "", R"({"identity": ""})", 400, "BadRequest"},
      {"an identity with a newline", "/v1/session", "", "{\"identity\": \"a\\nb\"}", 400, "BadRequest"},
      {"an identity too long", "/v1/session", "", nlohmann::json{{"identity", std::string(101, 'x')}}.dump(), 400,
       "BadRequest"},
      {"no identity", "/v1/session", "", R"({"id": "x"})", 400, "BadRequest"},
  };
  for (const auto& c : cases) {
    const auto answer = Post(c.path, c.token, c.body);
    EXPECT_EQ(answer.status, c.status) << c.what;
    EXPECT_EQ(answer.body["error"]["code"], c.code) << c.what;
  }
  EXPECT_EQ(calls, 0);
}

TEST_F(ApiFixture, ASessionEndsAfterItsIdleTimeAndTheTableIsCapped) {
  const std::string a = Login("A");
  // The two waits add up to 118 seconds, more than the 60 allowed, so the second request passes
  // only if the first renewed the session. The 61 seconds after it are too long.
  now += 59s;
  EXPECT_EQ(Post("/v1/test/WhoAmI", a, R"({"count": 1})").status, 200u);  // a use renews it
  now += 59s;
  EXPECT_EQ(Post("/v1/test/WhoAmI", a, R"({"count": 1})").status, 200u);
  now += 61s;
  EXPECT_EQ(Post("/v1/test/WhoAmI", a, R"({"count": 1})").status, 401u);

  Login("B");
  Login("C");
  Login("D");
  // The first session has expired, so B, C and D fill the three places and E is turned away until
  // 61 more seconds have ended theirs.
  EXPECT_EQ(Post("/v1/session", "", R"({"identity": "E"})").status, 503u);  // three live sessions at most
  now += 61s;
  EXPECT_FALSE(Login("E").empty());  // the expired ones make room
}

TEST_F(ApiFixture, TheIdentityIsToldToListenersOnlyAsTheSessionOpens) {
  std::string heard;
  api.OnSessionOpened([&](const std::string& identity, const std::string& owner) { heard = identity + "=" + owner; });
  const std::string token = Login("Device-B");
  EXPECT_EQ(heard, "Device-B=" + server::OwnerKeyOf("Device-B"));
  // Emptied so that a call of the listener by the ordinary request below would show.
  heard.clear();
  Post("/v1/test/WhoAmI", token, R"({"count": 1})");
  EXPECT_EQ(heard, "");
}

}  // namespace
