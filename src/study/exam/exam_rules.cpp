/*
 * Derives the exam numbering, time limits and rule texts from one schedule, so the limit a run
 * gets and the limits the player reads cannot drift apart. ExamCount follows the loaded master
 * data; the limits do not check that an exam exists.
 */
#include "study/exam/exam_rules.h"

#include <cmath>
#include <iterator>

#include "base/text/number_text.h"
#include "core/master/game_master.h"
#include "core/root/game_manager.h"
#include "core/services/master_data_service.h"
#include "core/text/int_text.h"

namespace exam_rules {
namespace {

// Bands are searched in order, so their last indexes must ascend; 0 marks the open-ended band and
// must stay last.
struct Band {
  int lastIndex;  // the band's last exam index
  float seconds;
};
// The last band covers every later index.
constexpr Band kSchedule[] = {{10, 15}, {50, 10}, {0, 5}};

using texts::Int;

}  // namespace

int ExamCount() {
  const auto master = SVC::MasterData()->MasterData;
  // Integer division drops an incomplete exam: 23 rows give 4 exams.
  return master ? static_cast<int>(master->ExamList.size()) / kQuestionsPerExam : 0;
}

bool IsExam(int examIndex) { return examIndex >= 1 && examIndex <= ExamCount(); }

float TimeLimit(int examIndex, bool boost) {
  // Index 51 matches neither 10 nor 50, so it keeps this 5 second default, or 15 with the boost.
  float seconds = kSchedule[std::size(kSchedule) - 1].seconds;
  for (const auto& band : kSchedule)
    if (band.lastIndex > 0 && examIndex <= band.lastIndex) {
      seconds = band.seconds;
      break;
    }
  return boost ? seconds + kBoostSeconds : seconds;
}

std::string SecondsText(float seconds) { return Int(std::lround(seconds)); }

std::string RulesLine(int examIndex, bool boost) {
  return "試験は全5問\n1問" + SecondsText(TimeLimit(examIndex, boost)) + "秒以内に答えよう";
}

std::string HowToText() {
  std::string text = "・試験は全" + Int(kQuestionsPerExam) + "問、全問正解で合格です\n";
  text += "・1問ごとに制限時間があります\n";
  // Each band starts one after the previous end: indexes 1, 11 and 51 give the ranges 100〜91,
  // 90〜51 and 50以下.
  int firstIndex = 1;
  for (const auto& band : kSchedule) {
    const std::string from = Int(GradeOf(firstIndex)) + "級";
    const std::string range = band.lastIndex > 0 ? from + "〜" + Int(GradeOf(band.lastIndex)) + "級" : from + "以下";
    text += "　" + range + ": " + SecondsText(band.seconds) + "秒\n";
    firstIndex = band.lastIndex + 1;
  }
  text += "・挑戦するにはライフを1つ使います\n";
  text += "・時間ブーストで制限時間が" + SecondsText(kBoostSeconds) + "秒のびます\n";
  text += "・カンニングペーパーを使うと答えがわかります";
  return text;
}

}  // namespace exam_rules
