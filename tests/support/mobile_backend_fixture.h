/*
 * Turns the client's callback requests into plain calls that return their outcome. Find, Count,
 * Save and Delete each queue one request, flush the client and hand back the value or error; Rows
 * and Insert build on them and expect success.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/mobile_backend/mobile_backend.h"
#include "support/backend_fixture.h"

// A fresh engine and a mobile back-end client on an empty database file, writing as "device-a".
class MobileBackendFixture : public BackendFixture {
 protected:
  using Row = platform::mobile_backend::Row;
  using Query = platform::mobile_backend::Query;
  using Bytes = platform::mobile_backend::Bytes;
  using Done = platform::mobile_backend::Done;

  void SetUp() override {
    BackendFixture::SetUp();
    client_.SetIdentity("device-a");
  }

  // Each request below waits for its answer.
  Answered<std::vector<Row>> Find(const Query& query) {
    // The callbacks fill this local object, so Flush() has to deliver them before the function
    // returns.
    Answered<std::vector<Row>> answer;
    client_.Find(query, answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(client_.Flush());
    return answer;
  }
  std::vector<Row> Rows(const Query& query) {
    auto answer = Find(query);
    // A failed query marks the test failed with its error code, yet the test runs on with an empty
    // list.
    EXPECT_TRUE(answer.value) << answer.ErrorCode();
    return answer.value.value_or(std::vector<Row>{});
  }
  Answered<std::int64_t> Count(const Query& query) {
    Answered<std::int64_t> answer;
    client_.Count(query, answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(client_.Flush());
    return answer;
  }
  Answered<Row> Save(const Row& row) {
    Answered<Row> answer;
    client_.Save(row, answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(client_.Flush());
    return answer;
  }
  // Saves a new row of `className` with the fields and gives it as stored.
  Row Insert(const std::string& className,
             const std::vector<std::pair<std::string, platform::mobile_backend::Value>>& fields) {
    // This row stays as built; the stored one comes back in the answer, so use the returned row
    // for later calls.
    Row row(className);
    for (const auto& [field, value] : fields) row.Set(field, value);
    auto saved = Save(row);
    EXPECT_TRUE(saved.value) << saved.ErrorCode();
    return saved.value.value_or(Row{});
  }
  Answered<Done> Delete(const Row& row) {
    Answered<Done> answer;
    client_.Delete(row, answer.OnSuccess(), answer.OnError());
    EXPECT_TRUE(client_.Flush());
    return answer;
  }

  // Keeps the order of the rows, so a test can check sorting as well as content.
  static std::vector<std::string> Ids(const std::vector<Row>& rows) {
    std::vector<std::string> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows) ids.push_back(row.objectId);
    return ids;
  }

  // Built with the fixture object, so DatabaseFile() is called before SetUp() runs.
  platform::mobile_backend::MobileBackend client_{DatabaseFile()};
};
