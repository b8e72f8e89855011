/*
 * Maps each popup key to its template address through a table indexed by the enum value.
 */
#include "frame/pelbin/popups.h"

#include <array>

namespace {
// The order must match Popups: value 8, PopupRank, reads the ninth entry.
constexpr std::array<const char*, 22> kAddresses = {
    "PopupMessage",       "PopupAnim1",          "PopupImage",           "PopupOption",
    "PopupSikin",         "PopupKiyaku",         "PopupPolicy",          "PopupLoginBonus",
    "PopupRank",          "PopupNameSetting",    "PopupExamComfirm",     "PopupExamChallenge",
    "PopupExamRetry",     "PopupExamRetryLife",  "PopupPaperChange",     "PopupAnimEffect",
    "PopupBattleRanking", "PopupTutorialBattle", "PopupBattleChallenge", "PopupBattleComfirm",
    "PopupBattleInfo",    "PopupPaperChangeInfo"};
}

std::string PopupAddress(Popups popup) {
  // A negative value becomes a huge index here, so one bounds check covers both ends.
  const auto index = static_cast<size_t>(popup);
  return index < kAddresses.size() ? kAddresses[index] : "";
}
