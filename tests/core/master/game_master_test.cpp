/*
 * Checks how GameMaster::FromJson turns one JSON text into typed lists. It either returns a
 * complete master or returns nothing and writes an error that names the list, row and field at
 * fault. The tests go from a full document through a sparse one to broken ones, and end with the
 * limit on the summed weights of a gacha.
 */
#include "core/master/game_master.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row per list, every field with a value of its own, so that a misspelt key shows.
constexpr const char* kFullMaster = R"({
  "RankExpList": [{"Id": 1, "Rank": 2, "Exp": 300, "EVLimit": 12}],
  "QuestionList": [{"Id": 1, "Level": 100, "ImagePath": "q001", "SoundPath": "s001",
    "Question": "りんご", "Question_Eng": "I eat an apple.", "Question_Trans": "りんごを食べます。",
    "Answer1": "a1", "Answer2": "a2", "Answer3": "a3", "TrueAnswer": "a2",
    "QuestionTarget": "apple", "Comment": "c", "Result_Answer1": "r1", "Result_Answer2": "r2",
    "Result_Answer3": "r3", "Result_Eng": "re", "Result_Trans": "rt"}],
  "ExamList": [{"Id": 1, "Level": 99, "ImagePath": "e001", "SoundPath": "es001",
    "Question": "q", "Question_Eng": "qe", "Question_Trans": "qt",
    "ExamAnswer1": "x1", "ExamAnswer2": "x2", "ExamAnswer3": "x3", "ExamTrueAnswer": "x3",
    "Question_Eng_2": "qe2", "Question_Trans_2": "qt2", "Answer1_2": "y1", "Answer2_2": "y2",
    "Answer3_2": "y3", "TrueAnswer_2": "y1", "Pickup": "●", "BlockSplit": "b,s",
    "BlockPickup": "○", "ListeningSE": "l001"}],
  "GachaList": [{"Id": 1, "Name": "g", "ImageName": "gi", "CostType": "Diamond",
    "CostSingle": 5, "CostMulti": 50}],
  "GachaDetailList": [{"Id": 1, "Type": "Coin", "Name": "n", "ImageName": "ni",
    "Description": "d", "SellPrice": 3, "Program": "p", "Lot": 7, "ItemId": 9}],
  "ItemList": [{"Id": 1, "Type": "Item", "Name": "it", "ImageName": "ii", "Description": "id",
    "SellPrice": 4, "Program": "ip", "Performance": 1.5, "IconName": "ic"}],
  "BotList": [{"Id": 1, "Rank": 100, "Name": "たろう", "ThinkTime": 2.5, "AnswerRate": 30,
    "CorrectAnswerRate": 80.5}]
})";

TEST(GameMasterFromJson, ReadsEveryFieldOfEveryList) {
  std::string error;
  const auto master = GameMaster::FromJson(kFullMaster, &error);
  // Stops the test here on failure, since everything below dereferences the result; the loader's
  // own message is printed with it.
  ASSERT_TRUE(master) << error;

  // The size is asserted before the first row is taken, as indexing an empty vector is undefined.
  // The same holds for each list below.
  ASSERT_EQ(master->RankExpList.size(), 1u);
  const auto& rank = master->RankExpList[0];
  EXPECT_EQ(rank.Id, 1);
  EXPECT_EQ(rank.Rank, 2);
  EXPECT_EQ(rank.Exp, 300);
  EXPECT_EQ(rank.EVLimit, 12);

  ASSERT_EQ(master->QuestionList.size(), 1u);
  const auto& q = master->QuestionList[0];
  EXPECT_EQ(q.Id, 1);
  EXPECT_EQ(q.Level, 100);
  EXPECT_EQ(q.ImagePath, "q001");
  EXPECT_EQ(q.SoundPath, "s001");
  EXPECT_EQ(q.Question, "りんご");
  EXPECT_EQ(q.Question_Eng, "I eat an apple.");
  EXPECT_EQ(q.Question_Trans, "りんごを食べます。");
  EXPECT_EQ(q.Answer1, "a1");
  EXPECT_EQ(q.Answer2, "a2");
  EXPECT_EQ(q.Answer3, "a3");
  EXPECT_EQ(q.TrueAnswer, "a2");
  EXPECT_EQ(q.QuestionTarget, "apple");
  // The texts of a row differ wherever two fields could be swapped, except where an answer has to
  // repeat one of the choices, as TrueAnswer does with Answer2.
  EXPECT_EQ(q.Comment, "c");
  EXPECT_EQ(q.Result_Answer1, "r1");
  EXPECT_EQ(q.Result_Answer2, "r2");
  EXPECT_EQ(q.Result_Answer3, "r3");
  EXPECT_EQ(q.Result_Eng, "re");
  EXPECT_EQ(q.Result_Trans, "rt");

  ASSERT_EQ(master->ExamList.size(), 1u);
  const auto& e = master->ExamList[0];
  EXPECT_EQ(e.Id, 1);
  EXPECT_EQ(e.Level, 99);
  EXPECT_EQ(e.ImagePath, "e001");
  EXPECT_EQ(e.SoundPath, "es001");
  EXPECT_EQ(e.Question, "q");
  EXPECT_EQ(e.Question_Eng, "qe");
  EXPECT_EQ(e.Question_Trans, "qt");
  EXPECT_EQ(e.ExamAnswer1, "x1");
  EXPECT_EQ(e.ExamAnswer2, "x2");
  EXPECT_EQ(e.ExamAnswer3, "x3");
  EXPECT_EQ(e.ExamTrueAnswer, "x3");
  EXPECT_EQ(e.Question_Eng_2, "qe2");
  EXPECT_EQ(e.Question_Trans_2, "qt2");
  EXPECT_EQ(e.Answer1_2, "y1");
  EXPECT_EQ(e.Answer2_2, "y2");
  EXPECT_EQ(e.Answer3_2, "y3");
  EXPECT_EQ(e.TrueAnswer_2, "y1");
  EXPECT_EQ(e.Pickup, "●");
  EXPECT_EQ(e.BlockSplit, "b,s");
  EXPECT_EQ(e.BlockPickup, "○");
  EXPECT_EQ(e.ListeningSE, "l001");

  ASSERT_EQ(master->GachaList.size(), 1u);
  const auto& g = master->GachaList[0];
  EXPECT_EQ(g.Id, 1);
  EXPECT_EQ(g.Name, "g");
  EXPECT_EQ(g.ImageName, "gi");
  EXPECT_EQ(g.CostType, "Diamond");
  EXPECT_EQ(g.CostSingle, 5);
  EXPECT_EQ(g.CostMulti, 50);

  ASSERT_EQ(master->GachaDetailList.size(), 1u);
  const auto& d = master->GachaDetailList[0];
  EXPECT_EQ(d.Id, 1);
  EXPECT_EQ(d.Type, "Coin");
  EXPECT_EQ(d.Name, "n");
  EXPECT_EQ(d.ImageName, "ni");
  EXPECT_EQ(d.Description, "d");
  EXPECT_EQ(d.SellPrice, 3);
  EXPECT_EQ(d.Program, "p");
  EXPECT_EQ(d.Lot, 7);
  EXPECT_EQ(d.ItemId, 9);

  ASSERT_EQ(master->ItemList.size(), 1u);
  const auto& item = master->ItemList[0];
  EXPECT_EQ(item.Id, 1);
  EXPECT_EQ(item.Type, "Item");
  EXPECT_EQ(item.Name, "it");
  EXPECT_EQ(item.ImageName, "ii");
  EXPECT_EQ(item.Description, "id");
  EXPECT_EQ(item.SellPrice, 4);
  EXPECT_EQ(item.Program, "ip");
  EXPECT_FLOAT_EQ(item.Performance, 1.5f);
  EXPECT_EQ(item.IconName, "ic");

  ASSERT_EQ(master->BotList.size(), 1u);
  const auto& bot = master->BotList[0];
  EXPECT_EQ(bot.Id, 1);
  EXPECT_EQ(bot.Rank, 100);
  EXPECT_EQ(bot.Name, "たろう");
  EXPECT_FLOAT_EQ(bot.ThinkTime, 2.5f);
  EXPECT_FLOAT_EQ(bot.AnswerRate, 30.0f);
  EXPECT_FLOAT_EQ(bot.CorrectAnswerRate, 80.5f);
}

// Absence is not an error at either level: a missing list is empty, a missing field keeps what the
// record's constructor gave it, and an unknown list such as "Other" is passed over.
TEST(GameMasterFromJson, MissingListsAreEmptyAndMissingFieldsKeepDefaults) {
  std::string error;
  const auto master = GameMaster::FromJson(R"({"ItemList": [{"Id": 3}], "Other": 1})", &error);
  ASSERT_TRUE(master) << error;
  EXPECT_TRUE(master->RankExpList.empty());
  EXPECT_TRUE(master->QuestionList.empty());
  EXPECT_TRUE(master->ExamList.empty());
  EXPECT_TRUE(master->GachaList.empty());
  EXPECT_TRUE(master->GachaDetailList.empty());
  EXPECT_TRUE(master->BotList.empty());
  ASSERT_EQ(master->ItemList.size(), 1u);
  EXPECT_EQ(master->ItemList[0].Id, 3);
  // Type and IconName come from the item's constructor, so the loader must start from a
  // constructed record and overwrite only the keys it finds.
  EXPECT_EQ(master->ItemList[0].Type, "Item");
  EXPECT_EQ(master->ItemList[0].IconName, "item1");
  EXPECT_EQ(master->ItemList[0].Name, "");
}

struct BadCase {
  const char* json;
  // Only a part of the message is given, so the wording around it may change without breaking the
  // case.
  const char* errorFragment;
};

TEST(GameMasterFromJson, BadInputFailsWithAnErrorNamingThePlace) {
  // Row numbers in the messages count from zero, so ItemList[1] is the second row. A field that is
  // present must have the right type: null and "99" are refused although a missing field would
  // pass. 3000000000 is a valid JSON integer but exceeds an int, and 1e300 fits a double but not a
  // float. Weights of 0 and 1000000 are both allowed; the last case passes its first row and fails
  // on the second.
  const BadCase cases[] = {
      {"", "not valid JSON"},
      {R"({"QuestionList": [)", "not valid JSON"},
      {"not json", "not valid JSON"},
      {"[1, 2]", "expected an object of lists"},
      {R"({"BotList": {}})", "BotList: expected an array"},
      {R"({"ItemList": [{"Id": 1}, 3]})", "ItemList[1]: expected an object"},
      {R"({"QuestionList": [{"Id": 1}, {"Id": 2, "Level": "99"}]})", "QuestionList[1].Level: expected an integer"},
      {R"({"ExamList": [{"Pickup": 1}]})", "ExamList[0].Pickup: expected a string"},
      {R"({"BotList": [{"ThinkTime": "fast"}]})", "BotList[0].ThinkTime: expected a number"},
      {R"({"RankExpList": [{"Exp": 1.5}]})", "RankExpList[0].Exp: expected an integer"},
      {R"({"GachaDetailList": [{"Id": null}]})", "GachaDetailList[0].Id: expected an integer"},
      {R"({"GachaList": [{"CostSingle": 3000000000}]})", "GachaList[0].CostSingle: integer out of range"},
      {R"({"GachaDetailList": [{"Lot": -3000000000}]})", "GachaDetailList[0].Lot: integer out of range"},
      {R"({"ItemList": [{"Performance": 1e300}]})", "ItemList[0].Performance: number out of range"},
      {R"({"GachaDetailList": [{"Lot": -1}]})", "GachaDetailList[0].Lot: 抽選の重みは0から1000000までです (-1)"},
      {R"({"GachaDetailList": [{"Lot": 0}, {"Lot": 1000001}]})",
       "GachaDetailList[1].Lot: 抽選の重みは0から1000000までです (1000001)"},
  };
  for (const auto& c : cases) {
    // A new string for each case, so that a message left by the case before cannot satisfy the
    // search.
    std::string error;
    EXPECT_FALSE(GameMaster::FromJson(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.errorFragment), std::string::npos) << c.json << " -> " << error;
    // The error pointer is optional: the same input must fail in the same way without one.
    EXPECT_FALSE(GameMaster::FromJson(c.json, nullptr)) << c.json;
  }
}

// The Id of a detail row is the gacha it belongs to, so rows sharing an Id are summed together.
// With 2,147 rows the sum would be 2,147,000,000 and still fit, which makes 2,148 the smallest
// count that fails at the largest weight.
TEST(GameMasterFromJson, OneGachasWeightsMustAddUpWithinAnInt) {
  // 2,148 rows of the largest weight exceed 2,147,483,647 in one gacha, not when split in two.
  auto rows = [](bool split) {
    std::string json = R"({"GachaDetailList": [)";
    for (int i = 0; i < 2148; ++i) {
      if (i > 0) json += ",";
      // When split, odd positions go to gacha 2 and even ones to gacha 1, giving 1,074 rows and a
      // sum of 1,074,000,000 each.
      json += R"({"Id": )" + std::to_string(split && i % 2 == 1 ? 2 : 1) + R"(, "Lot": 1000000})";
    }
    return json + "]}";
  };
  std::string error;
  EXPECT_FALSE(GameMaster::FromJson(rows(false), &error));
  // The whole message is compared here, including the "GameMaster: " prefix that the fragments
  // above leave out.
  EXPECT_EQ(error, "GameMaster: GachaDetailList: ガチャ1の抽選の重みの合計が2147483647を超えています");
  const auto master = GameMaster::FromJson(rows(true), &error);
  ASSERT_TRUE(master) << error;
  EXPECT_EQ(master->GachaDetailList.size(), 2148u);
}

}  // namespace
