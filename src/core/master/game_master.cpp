/*
 * Turns the master-data JSON text into typed lists. FromJson parses the text and passes the root
 * object to ReadLists, which runs ReadList for each list; that wraps every row in a JsonRowReader
 * and lets the row's type choose the ReadRow overload. The steps are chained with &&, so the first
 * failure stops the rest and its message comes back through the shared error string. The caller
 * gets a completely read GameMaster or nullopt, not a partly filled one.
 */
#include "core/master/game_master.h"

#include <cstddef>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/master/json_row_reader.h"

namespace {

using nlohmann::json;

// Key texts and members are paired by hand. A key misspelled here raises no error, because an
// absent field counts as success and keeps its default.
bool ReadRow(JsonRowReader& r, RankExpEntity& e) {
  return r.Int("Id", e.Id) && r.Int("Rank", e.Rank) && r.Int("Exp", e.Exp) && r.Int("EVLimit", e.EVLimit);
}

bool ReadRow(JsonRowReader& r, QuestionEntity& e) {
  return r.Int("Id", e.Id) && r.Int("Level", e.Level) && r.String("ImagePath", e.ImagePath) &&
         r.String("SoundPath", e.SoundPath) && r.String("Question", e.Question) &&
         r.String("Question_Eng", e.Question_Eng) && r.String("Question_Trans", e.Question_Trans) &&
         r.String("Answer1", e.Answer1) && r.String("Answer2", e.Answer2) && r.String("Answer3", e.Answer3) &&
         r.String("TrueAnswer", e.TrueAnswer) && r.String("QuestionTarget", e.QuestionTarget) &&
         r.String("Comment", e.Comment) && r.String("Result_Answer1", e.Result_Answer1) &&
         r.String("Result_Answer2", e.Result_Answer2) && r.String("Result_Answer3", e.Result_Answer3) &&
         r.String("Result_Eng", e.Result_Eng) && r.String("Result_Trans", e.Result_Trans);
}

bool ReadRow(JsonRowReader& r, ExamEntity& e) {
  return r.Int("Id", e.Id) && r.Int("Level", e.Level) && r.String("ImagePath", e.ImagePath) &&
         r.String("SoundPath", e.SoundPath) && r.String("Question", e.Question) &&
         r.String("Question_Eng", e.Question_Eng) && r.String("Question_Trans", e.Question_Trans) &&
         r.String("ExamAnswer1", e.ExamAnswer1) && r.String("ExamAnswer2", e.ExamAnswer2) &&
         r.String("ExamAnswer3", e.ExamAnswer3) && r.String("ExamTrueAnswer", e.ExamTrueAnswer) &&
         r.String("Question_Eng_2", e.Question_Eng_2) && r.String("Question_Trans_2", e.Question_Trans_2) &&
         r.String("Answer1_2", e.Answer1_2) && r.String("Answer2_2", e.Answer2_2) &&
         r.String("Answer3_2", e.Answer3_2) && r.String("TrueAnswer_2", e.TrueAnswer_2) &&
         r.String("Pickup", e.Pickup) && r.String("BlockSplit", e.BlockSplit) &&
         r.String("BlockPickup", e.BlockPickup) && r.String("ListeningSE", e.ListeningSE);
}

// Fills the base fields shared by gacha details and items. Its separate name keeps a ReadRow call
// on a derived row from binding to the base and skipping the derived fields.
bool ReadReward(JsonRowReader& r, RewardEntity& e) {
  return r.Int("Id", e.Id) && r.String("Type", e.Type) && r.String("Name", e.Name) &&
         r.String("ImageName", e.ImageName) && r.String("Description", e.Description) &&
         r.Int("SellPrice", e.SellPrice) && r.String("Program", e.Program);
}

bool ReadRow(JsonRowReader& r, GachaEntity& e) {
  return r.Int("Id", e.Id) && r.String("Name", e.Name) && r.String("ImageName", e.ImageName) &&
         r.String("CostType", e.CostType) && r.Int("CostSingle", e.CostSingle) && r.Int("CostMulti", e.CostMulti);
}

bool ReadRow(JsonRowReader& r, GachaDetailEntity& e) {
  // The base fields come first, then the weight. A weight of 0 is accepted here, and GachaService
  // then leaves that row out of the draw.
  return ReadReward(r, e) &&
         r.IntWithin("Lot", e.Lot, 0, GachaDetailEntity::MaxLot, "抽選の重みは0から1000000までです") &&
         r.Int("ItemId", e.ItemId);
}

// A draw picks a position among the weights of one gacha, so their sum must fit an int.
bool GachaTotalsFit(const std::vector<GachaDetailEntity>& rows, std::string& error) {
  // Sums are kept per gacha id, and a new id starts at 0. They are long long so that the addition
  // itself cannot overflow before the comparison with the int limit.
  std::map<int, long long> totals;
  for (const auto& row : rows) {
    long long& total = totals[row.Id];
    total += row.Lot;
    // With weights of 1000000, 2147 rows of one gacha give 2147000000 and pass; the 2148th gives
    // 2148000000, above 2147483647, and is refused.
    if (total > std::numeric_limits<int>::max()) {
      error = "GachaDetailList: ガチャ" + std::to_string(row.Id) + "の抽選の重みの合計が" +
              std::to_string(std::numeric_limits<int>::max()) + "を超えています";
      return false;
    }
  }
  return true;
}

bool ReadRow(JsonRowReader& r, ItemEntitiy& e) {
  return ReadReward(r, e) && r.Float("Performance", e.Performance) && r.String("IconName", e.IconName);
}

bool ReadRow(JsonRowReader& r, BotEntity& e) {
  return r.Int("Id", e.Id) && r.Int("Rank", e.Rank) && r.String("Name", e.Name) && r.Float("ThinkTime", e.ThinkTime) &&
         r.Float("AnswerRate", e.AnswerRate) && r.Float("CorrectAnswerRate", e.CorrectAnswerRate);
}

template <class Row>
bool ReadList(const json& root, const char* name, std::vector<Row>& out, std::string& error) {
  const auto it = root.find(name);
  // An absent list is success and leaves `out` empty. A key present with null is not absent: it
  // fails the array check below.
  if (it == root.end()) return true;
  if (!it->is_array()) {
    error = std::string(name) + ": expected an array of rows";
    return false;
  }
  out.reserve(it->size());
  for (std::size_t index = 0; index < it->size(); ++index) {
    const json& item = (*it)[index];
    if (!item.is_object()) {
      error = std::string(name) + "[" + std::to_string(index) + "]: expected an object";
      return false;
    }
    JsonRowReader reader(item, name, index);
    // A new row for each element, so a missing field gets the type's default and not the value of
    // the row before.
    Row row;
    // Overloads of ReadRow must be declared above this template: lookup by argument type at
    // instantiation does not search the unnamed namespace.
    if (!ReadRow(reader, row)) {
      error = reader.Error();
      return false;
    }
    out.push_back(std::move(row));
  }
  return true;
}

// GachaTotalsFit has to follow the read of GachaDetailList; before it, the list would be empty and
// pass. The order also decides which of several bad lists is reported.
bool ReadLists(const json& root, GameMaster& master, std::string& error) {
  return ReadList(root, "RankExpList", master.RankExpList, error) &&
         ReadList(root, "QuestionList", master.QuestionList, error) &&
         ReadList(root, "ExamList", master.ExamList, error) && ReadList(root, "GachaList", master.GachaList, error) &&
         ReadList(root, "GachaDetailList", master.GachaDetailList, error) &&
         GachaTotalsFit(master.GachaDetailList, error) && ReadList(root, "ItemList", master.ItemList, error) &&
         ReadList(root, "BotList", master.BotList, error);
}

}  // namespace

std::optional<GameMaster> GameMaster::FromJson(std::string_view text, std::string* error) {
  std::string problem;
  GameMaster master;
  // The last argument turns exceptions off, so malformed text gives a discarded value, tested
  // next.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    problem = "the text is not valid JSON";
  } else if (!root.is_object()) {
    // Without this case a text such as [] would pass as a master with empty lists, since find on a
    // non-object reports every key as absent.
    problem = "expected an object of lists";
  } else if (ReadLists(root, master, problem)) {
    return master;
  }
  // A full message reads, for example, "GameMaster: RankExpList[2].Exp: expected an integer".
  if (error) *error = "GameMaster: " + problem;
  return std::nullopt;
}
