/*
 * Checks both places an event ends up: the log file, read back as JSON lines, and the list
 * SentEvents keeps in memory. The data folder and that list are shared by the whole process, so
 * the fixture redirects the one to a scratch path and clears the other around each test. The cases
 * cover parameter types, text that is not valid UTF-8 and a folder that cannot be made.
 */
#include "platform/analytics/analytics.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "base/paths/data_folder.h"
#include "support/engine_fixture.h"
#include "support/scratch_folder.h"

namespace analytics = platform::analytics;
using nlohmann::json;

namespace {

class Analytics : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    analytics::Clear();
    // Nothing here creates these two levels, so finding written lines also proves that the missing
    // folders are made on the way.
    base::paths::SetDataFolder(folder_.path() / "not" / "yet");
  }
  void TearDown() override {
    analytics::Clear();
    base::paths::ResetDataFolder();
    EngineFixture::TearDown();
  }

  std::vector<json> WrittenLines() const {
    std::vector<json> lines;
    std::istringstream in(ReadText(base::paths::DataFolder() / analytics::kFileName));
    // A line that is not a complete JSON document makes parse throw, which fails the calling test.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }

  ScratchFolder folder_;
};

TEST_F(Analytics, AppendsOneTypedJsonLinePerEventAndKeepsThemInMemory) {
  analytics::Send("AdVideo", {{"HeaderLifeCharge", true}});
  analytics::Send("ItemBuy", {{"count", 3}, {"item", std::string("life")}, {"free", false}});

  const auto lines = WrittenLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], json::parse(R"({"name":"AdVideo","parameters":{"HeaderLifeCharge":true}})"));
  EXPECT_EQ(lines[1], json::parse(R"({"name":"ItemBuy","parameters":{"count":3,"item":"life","free":false}})"));

  const auto& sent = analytics::SentEvents();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].name, "ItemBuy");
  ASSERT_EQ(sent[1].parameters.size(), 3u);
  EXPECT_EQ(sent[1].parameters[0].first, "count");
  // std::get throws when the variant holds another type, so this checks that 3 stayed an int as
  // well as its value.
  EXPECT_EQ(std::get<int>(sent[1].parameters[0].second), 3);
  EXPECT_EQ(std::get<std::string>(sent[1].parameters[1].second), "life");

  analytics::Clear();
  EXPECT_TRUE(analytics::SentEvents().empty());
  EXPECT_EQ(WrittenLines().size(), 2u) << "Clear forgets memory only";
}

TEST_F(Analytics, EventWithoutParametersAndInvalidUtf8StillWritten) {
  analytics::Send("Empty", {});
  analytics::Send("Broken\xff", {{"key\xfe", std::string("value\xc3")}});
  const auto lines = WrittenLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0]["parameters"].is_object());
  EXPECT_TRUE(lines[0]["parameters"].empty());
  // The file gets U+FFFD (EF BF BD) for each bad byte, while the list in memory keeps the original
  // \xff.
  EXPECT_EQ(lines[1]["name"], "Broken\xEF\xBF\xBD");
  EXPECT_EQ(lines[1]["parameters"]["key\xEF\xBF\xBD"], "value\xEF\xBF\xBD");
  EXPECT_EQ(analytics::SentEvents().back().name, "Broken\xff");
}

TEST_F(Analytics, UnwritableFolderLogsAWarningAndKeepsTheEvent) {
  WriteText(folder_.path() / "plain-file", "x");
  // A plain file as the parent stops folder creation whatever rights the test runs with.
  base::paths::SetDataFolder(folder_.path() / "plain-file" / "data");
  analytics::Send("ViewScene", {{"Home", true}});
  EXPECT_TRUE(base::log::Contains("[Analytics] Cannot write", base::log::Level::Warning));
  EXPECT_FALSE(base::log::Contains("", base::log::Level::Error));
  ASSERT_EQ(analytics::SentEvents().size(), 1u);
  EXPECT_EQ(analytics::SentEvents()[0].name, "ViewScene");
}

}  // namespace
