#pragma once

#include <string>

// The popup templates; a member's name is its template's address.
enum class Popups : int {
  PopupMessage = 0,
  PopupAnim1 = 1,
  PopupImage = 2,
  PopupOption = 3,
  PopupSikin = 4,
  PopupKiyaku = 5,
  PopupPolicy = 6,
  PopupLoginBonus = 7,
  PopupRank = 8,
  PopupNameSetting = 9,
  PopupExamComfirm = 10,
  PopupExamChallenge = 11,
  PopupExamRetry = 12,
  PopupExamRetryLife = 13,
  PopupPaperChange = 14,
  PopupAnimEffect = 15,
  PopupBattleRanking = 16,
  PopupTutorialBattle = 17,
  PopupBattleChallenge = 18,
  PopupBattleComfirm = 19,
  PopupBattleInfo = 20,
  PopupPaperChangeInfo = 21,
};

// The member's name ("" for a value outside the enumeration).
std::string PopupAddress(Popups popup);
