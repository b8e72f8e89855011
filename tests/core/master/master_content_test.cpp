// Checks the shipped master data row by row, whatever its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/master/game_master.h"
#include "engine/audio/audio.h"

namespace {

// This exact text flags a row in Pickup or BlockPickup. It is several bytes long in UTF-8, so it
// is compared as a string, never as a char.
const std::string kMark = "●";
// One ASCII space between ASCII brackets. The checks look for these exact bytes, so a blank typed
// with another width is not found.
const std::string kEnglishBlank = "( )";
// Full-width brackets round three full-width spaces, again matched byte for byte.
const std::string kJapaneseBlank = "（　　　）";

// An environment variable that is set but empty counts as unset, and the path compiled into the
// test is used instead.
std::string AssetsRoot() {
  const char* assets = std::getenv("LEXIQUOR_ASSETS");
  return assets && *assets ? assets : LEXIQUOR_SOURCE_ASSETS;
}

std::string MasterPath() { return AssetsRoot() + "/master/game_master.json"; }

// Voices play as effects, by clip name, from the resource folder "Audio/SE": the clips the
// loader accepts, with their lengths.
std::map<std::string, double> EffectClips() {
  // Keyed by clip name, the value that the voice fields of the master data hold.
  std::map<std::string, double> lengths;
  for (const auto& clip : audio::LoadAllClips("Audio/SE")) lengths[clip->name] = clip->length;
  return lengths;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
  // throw. It is not an object, so callers check is_object() before using the result.
  return nlohmann::json::parse(in, nullptr, false);
}

// The search moves on by one byte after a match, so overlapping occurrences count too: "aa" is
// found twice in "aaa". The part must not be empty.
std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Plain ranges do not depend on the locale and take any byte of UTF-8 text, whereas std::isalpha
// is undefined for negative char values.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True when `word` occurs in `text` and every occurrence stands as a word of its own.
bool OccursOnlyAsWholeWord(const std::string& text, const std::string& word) {
  // An empty word would be found at position 0, so it is refused first.
  if (word.empty()) return false;
  auto at = text.find(word);
  if (at == std::string::npos) return false;
  // One bad occurrence is enough to fail: "pen" passes in "a pen." but not in "a pen and a
  // pencil". Only ASCII letters join words, so an apostrophe or a digit beside the word is
  // accepted.
  for (; at != std::string::npos; at = text.find(word, at + 1)) {
    const bool letterBefore = at > 0 && IsAsciiLetter(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool letterAfter = end < text.size() && IsAsciiLetter(text[end]);
    if (letterBefore || letterAfter) return false;
  }
  return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline gives no last part after a closing separator, so "a,b," would yield two parts. Adding
  // the empty third one lets a stray comma show up as an empty block. An empty text still gives no
  // parts.
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? separator : "") + parts[i];
  return joined;
}

// Five Ids share a grade, counted down from 100: Ids 1 to 5 give 100, Id 6 gives 99 and Id 100
// gives 101 - (99 / 5 + 1) = 81. It relies on Ids that start at 1.
int ShownGrade(int id) { return 101 - ((id - 1) / 5 + 1); }

using Fields = std::vector<std::pair<const char*, const std::string*>>;

// The fields hold pointers into the caller's row, so the row must outlive the call.
void ExpectFilled(const char* list, int id, const Fields& fields) {
  for (const auto& [name, value] : fields) {
    EXPECT_FALSE(value->empty()) << list << " Id " << id << ": " << name << " is empty";
  }
}

template <class Row>
void ExpectIdsOneToN(const char* list, const std::vector<Row>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Comparing with the position catches gaps, duplicates and rows out of order alike.
    EXPECT_EQ(rows[i].Id, static_cast<int>(i) + 1) << list << " position " << i;
  }
}

// Loads the master once for the whole suite and shares it through static members. The tests only
// read it, so their order does not matter.
class MasterContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream file(MasterPath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    master_ = GameMaster::FromJson(text.str(), &error_);
    // Has to come after FromJson, which sees an empty text when the file could not be opened and
    // reports invalid JSON. The path is the more useful message and replaces that one.
    if (!file) error_ = "cannot read " + MasterPath();
  }

  // A fatal failure in SetUp keeps the test body from running, so the bodies can dereference
  // master_ without a check of their own.
  void SetUp() override { ASSERT_TRUE(master_) << error_; }

  static std::optional<GameMaster> master_;
  static std::string error_;
};

std::optional<GameMaster> MasterContent::master_;
std::string MasterContent::error_;

// GachaDetailList is left out because its Id names the gacha a row belongs to and therefore
// repeats.
TEST_F(MasterContent, IdsRunFromOneWithoutGaps) {
  ExpectIdsOneToN("RankExpList", master_->RankExpList);
  ExpectIdsOneToN("QuestionList", master_->QuestionList);
  ExpectIdsOneToN("ExamList", master_->ExamList);
  ExpectIdsOneToN("GachaList", master_->GachaList);
  ExpectIdsOneToN("ItemList", master_->ItemList);
  ExpectIdsOneToN("BotList", master_->BotList);
}

TEST_F(MasterContent, PracticeAndExamsFormTheSameWholeLevels) {
  const auto& questions = master_->QuestionList;
  const auto& exams = master_->ExamList;
  // Five questions make one level, so 20 levels need at least 100 questions.
  EXPECT_GE(questions.size() / 5, 20u) << "grades 100 to 81";
  EXPECT_EQ(questions.size() % 5, 0u);
  EXPECT_EQ(exams.size() % 5, 0u);
  EXPECT_EQ(questions.size(), exams.size());
  for (const auto& q : questions) EXPECT_EQ(q.Level, ShownGrade(q.Id)) << "QuestionList Id " << q.Id;
  for (const auto& e : exams) EXPECT_EQ(e.Level, ShownGrade(e.Id)) << "ExamList Id " << e.Id;
}

TEST_F(MasterContent, ExamsTestTheWordsOfTheirPracticeLevel) {
  // Multisets ignore the order of the words within a grade but still count repeats. Comparing the
  // maps also catches a grade that only one of the lists has.
  std::map<int, std::multiset<std::string>> practiceWords;
  std::map<int, std::multiset<std::string>> examWords;
  for (const auto& q : master_->QuestionList) practiceWords[ShownGrade(q.Id)].insert(q.QuestionTarget);
  for (const auto& e : master_->ExamList) examWords[ShownGrade(e.Id)].insert(e.ExamTrueAnswer);
  EXPECT_EQ(practiceWords, examWords);
}

TEST_F(MasterContent, EachWordIsTaughtByOneQuestionOnly) {
  std::map<std::string, int> firstId;
  for (const auto& q : master_->QuestionList) {
    // emplace keeps the entry already there, so `at` points to the first question with that word.
    // The comparison is exact: "Apple" and "apple" would count as two words.
    const auto [at, isNew] = firstId.emplace(q.QuestionTarget, q.Id);
    EXPECT_TRUE(isNew) << "\"" << q.QuestionTarget << "\" of QuestionList Id " << q.Id << " is taught already by Id "
                       << at->second;
  }
}

TEST_F(MasterContent, EveryVoiceHasAPlayableClip) {
  const auto clips = EffectClips();
  // The fatal assertion returns from the lambda only. The end iterator is thus not read for a
  // missing clip, while the remaining rows are still checked.
  const auto expectClip = [&](const char* list, int id, const char* field, const std::string& name, double shortest) {
    const auto clip = clips.find(name);
    ASSERT_TRUE(!name.empty() && clip != clips.end()) << list << " Id " << id << ": " << field << " \"" << name << '"';
    EXPECT_GE(clip->second, shortest) << list << " Id " << id << ": " << field << " \"" << name << "\" is too short";
  };
  for (const auto& q : master_->QuestionList) expectClip("QuestionList", q.Id, "SoundPath", q.SoundPath, 0.8);
  for (const auto& e : master_->ExamList) {
    expectClip("ExamList", e.Id, "SoundPath", e.SoundPath, 0.8);
    // ListeningSE is allowed a much shorter clip than SoundPath, 0.2 against 0.8.
    expectClip("ExamList", e.Id, "ListeningSE", e.ListeningSE, 0.2);
  }
}

// The loader fills a missing field with its default, so a misspelt key would pass unseen.
TEST(MasterContentFields, EveryRowHasExactlyTheFieldsOfItsRecordWithTheirTypes) {
  // Number accepts integers as well as fractions, whereas Int refuses anything written with a
  // decimal point.
  enum class Kind { Int, Number, String };
  const std::vector<std::string> question{
      "Level",          "ImagePath",      "SoundPath",      "Question",   "Question_Eng",   "Question_Trans",
      "Answer1",        "Answer2",        "Answer3",        "TrueAnswer", "QuestionTarget", "Comment",
      "Result_Answer1", "Result_Answer2", "Result_Answer3", "Result_Eng", "Result_Trans"};
  const std::vector<std::string> exam{"Level",        "ImagePath",      "SoundPath",      "Question",
                                      "Question_Eng", "Question_Trans", "ExamAnswer1",    "ExamAnswer2",
                                      "ExamAnswer3",  "ExamTrueAnswer", "Question_Eng_2", "Question_Trans_2",
                                      "Answer1_2",    "Answer2_2",      "Answer3_2",      "TrueAnswer_2",
                                      "Pickup",       "BlockSplit",     "BlockPickup",    "ListeningSE"};
  const auto kinds = [](const std::vector<std::string>& keys) {
    std::map<std::string, Kind> byKey{{"Id", Kind::Int}};
    // Level is the one key in these two lists that is not text, apart from Id, which is put in
    // beforehand.
    for (const auto& key : keys) byKey[key] = key == "Level" ? Kind::Int : Kind::String;
    return byKey;
  };
  // A field added to one of these three records must be added here too, or its rows are reported
  // as having an unknown field. The other lists are not covered.
  const std::map<std::string, std::map<std::string, Kind>> records{{"QuestionList", kinds(question)},
                                                                   {"ExamList", kinds(exam)},
                                                                   {"BotList",
                                                                    {{"Id", Kind::Int},
                                                                     {"Rank", Kind::Int},
                                                                     {"Name", Kind::String},
                                                                     {"ThinkTime", Kind::Number},
                                                                     {"AnswerRate", Kind::Number},
                                                                     {"CorrectAnswerRate", Kind::Number}}}};
  const auto master = ReadJson(MasterPath());
  ASSERT_TRUE(master.is_object()) << MasterPath();
  for (const auto& [list, fields] : records) {
    ASSERT_TRUE(master.contains(list) && master[list].is_array()) << list;
    for (const auto& row : master[list]) {
      const std::string where = list + " Id " + row.value("Id", nlohmann::json()).dump();
      ASSERT_TRUE(row.is_object()) << where;
      // Together with the loop below this works in both directions: a misspelt key is reported
      // once as unknown and once as missing under its right name.
      for (const auto& [key, value] : row.items()) EXPECT_TRUE(fields.count(key)) << where << ": unknown field " << key;
      for (const auto& [key, kind] : fields) {
        const auto it = row.find(key);
        ASSERT_NE(it, row.end()) << where << ": no " << key;
        const bool typed = kind == Kind::Int      ? it->is_number_integer()
                           : kind == Kind::Number ? it->is_number()
                                                  : it->is_string();
        EXPECT_TRUE(typed) << where << ": " << key << " is " << it->type_name();
      }
    }
  }
}

// scripts/make-master writes the master data and the picture list from assets/content; an edit
// made to them alone would be lost at the next run.
TEST(MasterContentSource, ShippedMasterIsTheContentFilesJoinedFromGrade100Down) {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(AssetsRoot()) / "content";
  std::vector<fs::path> grades;
  for (const auto& entry : fs::directory_iterator(content))
    if (entry.path().filename().string().starts_with("grades-")) grades.push_back(entry.path());
  // Reverse iterators sort the greatest path first. The comparison is by text, so "grades-9" would
  // come before "grades-10"; the file names must be written so that text order equals grade order.
  std::sort(grades.rbegin(), grades.rend());
  ASSERT_FALSE(grades.empty()) << content;

  // common.json supplies every list that is not split by grade.
  nlohmann::json joined = ReadJson(content / "common.json");
  ASSERT_TRUE(joined.is_object());
  nlohmann::json pictures = nlohmann::json::object();
  const std::vector<std::string> gradeLists{"QuestionList", "ExamList", "BotList"};
  // Starts the three graded lists empty, so their rows come from the grade files alone and
  // push_back has an array to add to.
  for (const auto& list : gradeLists) joined[list] = nlohmann::json::array();
  for (const auto& file : grades) {
    const auto fragment = ReadJson(file);
    ASSERT_TRUE(fragment.is_object()) << file;
    for (const auto& list : gradeLists)
      for (const auto& row : fragment.value(list, nlohmann::json::array())) joined[list].push_back(row);
    // When two grade files hold the same picture key, the one read later wins.
    pictures.update(fragment.value("Pictures", nlohmann::json::object()));
  }
  const auto master = ReadJson(MasterPath());
  ASSERT_TRUE(master.is_object());
  // Equal sizes here and the presence of each joined key below together prove that both have the
  // same set of lists.
  EXPECT_EQ(master.size(), joined.size());
  for (const auto& [list, rows] : joined.items()) {
    ASSERT_TRUE(master.contains(list)) << list;
    EXPECT_EQ(master[list].size(), rows.size()) << list << ": run scripts/make-master";
    // A length mismatch is reported above without ending the test, so the loop stops at the
    // shorter of the two.
    for (std::size_t i = 0; i < std::min(rows.size(), master[list].size()); ++i) {
      if (master[list][i] == rows[i]) continue;
      ADD_FAILURE() << list << " position " << i << " differs from assets/content: run scripts/make-master";
      // One inserted row shifts all that follow, so only the first difference of a list is
      // reported.
      break;
    }
  }
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both documents in full.
  EXPECT_TRUE(ReadJson(fs::path(AssetsRoot()) / "art" / "pictures.json") == pictures)
      << "assets/art/pictures.json differs from the Pictures of assets/content: run scripts/make-master";
}

TEST_F(MasterContent, PracticeRowsAreCompleteAndConsistent) {
  for (const auto& q : master_->QuestionList) {
    ExpectFilled("QuestionList", q.Id,
                 {{"ImagePath", &q.ImagePath},
                  {"SoundPath", &q.SoundPath},
                  {"Question", &q.Question},
                  {"Question_Eng", &q.Question_Eng},
                  {"Question_Trans", &q.Question_Trans},
                  {"Answer1", &q.Answer1},
                  {"Answer2", &q.Answer2},
                  {"Answer3", &q.Answer3},
                  {"TrueAnswer", &q.TrueAnswer},
                  {"QuestionTarget", &q.QuestionTarget},
                  {"Comment", &q.Comment},
                  {"Result_Answer1", &q.Result_Answer1},
                  {"Result_Answer2", &q.Result_Answer2},
                  {"Result_Answer3", &q.Result_Answer3},
                  {"Result_Eng", &q.Result_Eng},
                  {"Result_Trans", &q.Result_Trans}});
    // A set drops repeats, so three entries mean three different choices. The next check then
    // shows that the true answer is one of them.
    const std::set<std::string> choices{q.Answer1, q.Answer2, q.Answer3};
    EXPECT_EQ(choices.size(), 3u) << "QuestionList Id " << q.Id << ": choices repeat";
    EXPECT_EQ(choices.count(q.TrueAnswer), 1u) << "QuestionList Id " << q.Id << ": TrueAnswer";
    EXPECT_TRUE(OccursOnlyAsWholeWord(q.Question_Eng, q.QuestionTarget))
        << "QuestionList Id " << q.Id << ": \"" << q.QuestionTarget << "\" in \"" << q.Question_Eng << '"';
    // Weaker than the check on Question_Eng: here the target may also be part of a longer word.
    EXPECT_NE(q.Result_Eng.find(q.QuestionTarget), std::string::npos)
        << "QuestionList Id " << q.Id << ": Result_Eng lacks the target";
  }
}

TEST_F(MasterContent, ExamRowsAreCompleteAndConsistent) {
  for (const auto& e : master_->ExamList) {
    // Pickup, BlockSplit and BlockPickup are not listed because they may be empty.
    ExpectFilled("ExamList", e.Id,
                 {{"ImagePath", &e.ImagePath},
                  {"SoundPath", &e.SoundPath},
                  {"Question", &e.Question},
                  {"Question_Eng", &e.Question_Eng},
                  {"Question_Trans", &e.Question_Trans},
                  {"ExamAnswer1", &e.ExamAnswer1},
                  {"ExamAnswer2", &e.ExamAnswer2},
                  {"ExamAnswer3", &e.ExamAnswer3},
                  {"ExamTrueAnswer", &e.ExamTrueAnswer},
                  {"Question_Eng_2", &e.Question_Eng_2},
                  {"Question_Trans_2", &e.Question_Trans_2},
                  {"Answer1_2", &e.Answer1_2},
                  {"Answer2_2", &e.Answer2_2},
                  {"Answer3_2", &e.Answer3_2},
                  {"TrueAnswer_2", &e.TrueAnswer_2},
                  {"ListeningSE", &e.ListeningSE}});
    const std::set<std::string> english{e.ExamAnswer1, e.ExamAnswer2, e.ExamAnswer3};
    const std::set<std::string> japanese{e.Answer1_2, e.Answer2_2, e.Answer3_2};
    EXPECT_EQ(english.size(), 3u) << "ExamList Id " << e.Id << ": English choices repeat";
    EXPECT_EQ(japanese.size(), 3u) << "ExamList Id " << e.Id << ": Japanese choices repeat";
    EXPECT_EQ(english.count(e.ExamTrueAnswer), 1u) << "ExamList Id " << e.Id;
    EXPECT_EQ(japanese.count(e.TrueAnswer_2), 1u) << "ExamList Id " << e.Id;
    // Exactly one blank is required, since the tests below fill in the first one they find and
    // would leave a second one standing.
    EXPECT_EQ(CountOf(e.Question_Eng, kEnglishBlank), 1u) << "ExamList Id " << e.Id << ": \"" << e.Question_Eng << '"';
    EXPECT_EQ(CountOf(e.Question_Trans_2, kJapaneseBlank), 1u)
        << "ExamList Id " << e.Id << ": \"" << e.Question_Trans_2 << '"';
    // The loader accepts any text here, but a different circle such as "○" would silently count as
    // unmarked.
    EXPECT_TRUE(e.Pickup.empty() || e.Pickup == kMark) << "ExamList Id " << e.Id;
    EXPECT_TRUE(e.BlockPickup.empty() || e.BlockPickup == kMark) << "ExamList Id " << e.Id;
  }
}

// The word-ordering question shows `Question_Trans` and expects `Question_Eng_2`, so the
// second form is the exam sentence with its blank filled.
TEST_F(MasterContent, SecondFormIsTheExamSentenceFilledIn) {
  for (const auto& e : master_->ExamList) {
    std::string filled = e.Question_Eng;
    const auto blank = filled.find(kEnglishBlank);
    if (blank == std::string::npos) continue;  // reported by the row check
    filled.replace(blank, kEnglishBlank.size(), e.ExamTrueAnswer);
    EXPECT_EQ(e.Question_Eng_2, filled) << "ExamList Id " << e.Id;
  }
}

// The Japanese choice question blanks the right choice out of the translation.
TEST_F(MasterContent, JapaneseSecondFormIsTheTranslationWithItsAnswerBlanked) {
  for (const auto& e : master_->ExamList) {
    std::string blanked = e.Question_Trans;
    const auto at = blanked.find(e.TrueAnswer_2);
    if (at == std::string::npos) {
      ADD_FAILURE() << "ExamList Id " << e.Id << ": \"" << e.TrueAnswer_2 << "\" not in \"" << e.Question_Trans << '"';
      continue;
    }
    blanked.replace(at, e.TrueAnswer_2.size(), kJapaneseBlank);
    EXPECT_EQ(e.Question_Trans_2, blanked) << "ExamList Id " << e.Id;
  }
}

// Whether a word is said after "an": it starts with a vowel sound. Spelling decides, but for the
// few beginnings that sound otherwise ("a useful", "an honest").
bool TakesAn(const std::string& word) {
  std::string lower;
  for (const char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // These come before the vowel test, which would say "an" for "useful" because it starts with
  // "u". The next list does the opposite for a silent "h".
  for (const char* sound : {"uni", "use", "usu", "uti", "eu", "one"})
    if (lower.starts_with(sound)) return false;
  for (const char* sound : {"hon", "hour", "heir"})
    if (lower.starts_with(sound)) return true;
  return !lower.empty() && std::string("aeiou").find(lower[0]) != std::string::npos;
}

// "a ( )" or "an ( )" would give the answer away when only the answer fits the article.
TEST_F(MasterContent, TheArticleBeforeABlankFitsEveryChoice) {
  for (const auto& e : master_->ExamList) {
    const auto blank = e.Question_Eng.find(kEnglishBlank);
    if (blank == std::string::npos) continue;  // reported by the row check
    const auto before = e.Question_Eng.substr(0, blank);
    const auto wordStart = before.find_last_of(' ', before.size() - 2);
    std::string article = before.substr(wordStart == std::string::npos ? 0 : wordStart + 1);
    if (!article.empty()) article.pop_back();
    if (article != "a" && article != "A" && article != "an" && article != "An") continue;
    for (const auto& choice : {e.ExamAnswer1, e.ExamAnswer2, e.ExamAnswer3}) {
      // A length of 2 means "an". The wrong choices are held to the article as well as the right
      // one.
      EXPECT_EQ(TakesAn(choice), article.size() == 2)
          << "ExamList Id " << e.Id << ": \"" << article << ' ' << choice << "\" in \"" << e.Question_Eng << '"';
    }
  }
}

TEST_F(MasterContent, WordBlocksJoinBackIntoTheSentence) {
  for (const auto& e : master_->ExamList) {
    // A row is skipped only when it is unmarked and has no blocks. A marked row without blocks is
    // checked and fails, and blocks on an unmarked row must be right too.
    if (e.BlockPickup != kMark && e.BlockSplit.empty()) continue;
    const auto words = Split(e.BlockSplit, ',');
    EXPECT_EQ(Join(words, " "), e.Question_Eng_2) << "ExamList Id " << e.Id;
    for (const auto& word : words) {
      EXPECT_FALSE(word.empty() || word.find(' ') != std::string::npos)
          << "ExamList Id " << e.Id << ": block \"" << word << '"';
    }
  }
}

// Battle kinds colour `Answer1_2` in `Question_Trans` and `ExamAnswer1` in `Question_Eng_2`.
TEST_F(MasterContent, BattleHighlightsFindTheirWords) {
  for (const auto& e : master_->ExamList) {
    EXPECT_NE(e.Question_Trans.find(e.Answer1_2), std::string::npos) << "ExamList Id " << e.Id;
    // Question_Eng_2 carries ExamTrueAnswer in its blank, so this holds when the first choice is
    // the true answer or stands elsewhere in the sentence.
    EXPECT_TRUE(OccursOnlyAsWholeWord(e.Question_Eng_2, e.ExamAnswer1)) << "ExamList Id " << e.Id;
  }
}

TEST_F(MasterContent, BattleDrawFindsEnoughMarkedRows) {
  const auto& exams = master_->ExamList;
  const auto typing = std::count_if(exams.begin(), exams.end(), [](const ExamEntity& e) { return e.Pickup == kMark; });
  const auto ordering =
      std::count_if(exams.begin(), exams.end(), [](const ExamEntity& e) { return e.BlockPickup == kMark; });
  // Both counts run over the whole exam list, not over one grade.
  EXPECT_GE(typing, 3);
  EXPECT_GE(ordering, 12);
  for (const auto& e : exams) {
    if (e.Pickup != kMark) continue;
    // Typing answers may hold ASCII letters only, so a word with a space, hyphen or apostrophe
    // must not be marked in Pickup.
    EXPECT_TRUE(!e.ExamTrueAnswer.empty() &&
                std::all_of(e.ExamTrueAnswer.begin(), e.ExamTrueAnswer.end(), IsAsciiLetter))
        << "ExamList Id " << e.Id << ": typing answer \"" << e.ExamTrueAnswer << '"';
  }
}

// Seconds a bot takes on average, from the moment it may answer, to claim the answer: it
// decides every whole think second and claims with its answer rate at each decision.
double SecondsToClaim(const BotEntity& bot) {
  // GetThinkTime gives whole seconds times 60, so a ThinkTime of 2.5 counts as a period of 2
  // seconds.
  const double period = bot.GetThinkTime() / 60.0;
  // The getter drops the fraction, so the rate must be at least 1 here; a chance of 0 would divide
  // by zero below.
  const double chance = bot.GetAnswerRate() / 100.0;
  // The first decision comes after half a period on average, and (1 - chance) / chance decisions
  // fail before one succeeds. With a period of 2 and a chance of 0.5 that is 1 + 2 * 1 = 3
  // seconds.
  return period / 2 + period * (1 - chance) / chance;
}

// A player's grade runs from 100 down to the grade of the last exam passed; each needs a bot, and
// the player tells the opponents apart by name.
TEST_F(MasterContent, EveryGradeOfTheExamsHasANamedBotAndStrongerBotsAreFaster) {
  std::map<int, int> botsOfRank;
  std::map<std::string, int> idOfName;
  for (const auto& bot : master_->BotList) {
    ++botsOfRank[bot.Rank];
    const auto [named, isNew] = idOfName.emplace(bot.Name, bot.Id);
    EXPECT_TRUE(isNew) << "BotList Id " << bot.Id << ": the name " << bot.Name << " is Id " << named->second << "'s";
    EXPECT_TRUE(bot.Rank >= 1 && bot.Rank <= 100) << "BotList Id " << bot.Id << ": rank " << bot.Rank;
    EXPECT_FALSE(bot.Name.empty()) << "BotList Id " << bot.Id;
    // Sixty is one whole second, the shortest think time that leaves the period above zero.
    EXPECT_GE(bot.GetThinkTime(), 60) << "BotList Id " << bot.Id << ": thinks in under one second";
    EXPECT_GT(bot.AnswerRate, 0.0f) << "BotList Id " << bot.Id;
    EXPECT_LE(bot.AnswerRate, 100.0f) << "BotList Id " << bot.Id;
    EXPECT_GE(bot.CorrectAnswerRate, 0.0f) << "BotList Id " << bot.Id;
    EXPECT_LE(bot.CorrectAnswerRate, 100.0f) << "BotList Id " << bot.Id;
  }
  ASSERT_FALSE(botsOfRank.empty());
  const int exams = static_cast<int>(master_->ExamList.size() / 5);
  // The map is ordered, so its first key is the lowest rank that has a bot; the assertion above
  // makes sure there is one. With 100 exams there are 20 levels and the lowest grade needed is 81,
  // never less than 1. A bot below that extends the range, so ranks may not have holes.
  const int lowest = std::min(botsOfRank.begin()->first, std::max(1, 101 - exams));
  // operator[] adds a missing rank with a count of 0, which then fails the check.
  for (int rank = lowest; rank <= 100; ++rank) EXPECT_GE(botsOfRank[rank], 1) << "no bot of rank " << rank;
  for (const auto& strong : master_->BotList) {
    for (const auto& weak : master_->BotList) {
      // A lower rank number means a stronger bot. Bots of equal rank are not compared.
      if (strong.Rank >= weak.Rank) continue;
      EXPECT_LE(strong.GetThinkTime(), weak.GetThinkTime()) << "BotList Id " << strong.Id << " vs Id " << weak.Id;
      // The raw value is compared as well, because the getter would make 2.9 and 2.1 look equal.
      EXPECT_LE(strong.ThinkTime, weak.ThinkTime) << "BotList Id " << strong.Id << " vs Id " << weak.Id;
      // The small allowance keeps rounding in the floating-point formula from failing bots that
      // are equally fast.
      EXPECT_LE(SecondsToClaim(strong), SecondsToClaim(weak) + 1e-9)
          << "BotList Id " << strong.Id << " is slower to claim an answer than Id " << weak.Id;
    }
  }
}

TEST_F(MasterContent, GachaRowsBelongToADrawableGacha) {
  const std::set<std::string> types{"Stamina", "Coin", "Diamond", "Item"};
  ASSERT_FALSE(master_->GachaList.empty());
  for (const auto& gacha : master_->GachaList) {
    EXPECT_FALSE(gacha.Name.empty()) << "GachaList Id " << gacha.Id;
    EXPECT_TRUE(gacha.CostType == "Coin" || gacha.CostType == "Diamond") << "GachaList Id " << gacha.Id;
    int lotSum = 0;
    // Created anew for each gacha, so an item may appear in several gachas but only once in each.
    std::set<int> itemIds;
    for (const auto& row : master_->GachaDetailList) {
      if (row.Id != gacha.Id) continue;
      EXPECT_GE(row.Lot, 0) << row.Name;
      // The loader refuses a gacha whose weights add up to more than an int holds, so this sum
      // cannot overflow.
      lotSum += row.Lot;
      EXPECT_TRUE(itemIds.insert(row.ItemId).second) << "ItemId " << row.ItemId << " repeats";
    }
    // Single rows may have weight 0, but a gacha needs at least one row that can be drawn.
    EXPECT_GT(lotSum, 0) << "GachaList Id " << gacha.Id << " draws nothing";
  }
  for (std::size_t i = 0; i < master_->GachaDetailList.size(); ++i) {
    const auto& row = master_->GachaDetailList[i];
    // Catches rows that the loop above never visits because their Id matches no gacha. The range
    // test is enough as the gacha Ids run from 1 without gaps, which is checked separately.
    EXPECT_TRUE(row.Id >= 1 && row.Id <= static_cast<int>(master_->GachaList.size()))
        << "GachaDetailList position " << i << ": no gacha " << row.Id;
    EXPECT_EQ(types.count(row.Type), 1u) << "GachaDetailList position " << i;
    EXPECT_FALSE(row.Name.empty()) << "GachaDetailList position " << i;
  }
  for (const auto& item : master_->ItemList) {
    EXPECT_EQ(types.count(item.Type), 1u) << "ItemList Id " << item.Id;
  }
}

}  // namespace
