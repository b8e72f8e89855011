#pragma once

#include "battle/match/battle_manager.h"

// Sets a BattleManager's state as its question cycle would, for the tests.
struct BattleManagerTestPeer {
  static bool& IsTimer(BattleManager& m) { return m.isTimer_; }
  static bool& IsTimerEnd(BattleManager& m) { return m.isTimerEnd_; }
  static bool& IsWaitTime(BattleManager& m) { return m.isWaitTime_; }
  static bool& IsMissAnswer(BattleManager& m) { return m.isMissAnswer_; }
  static bool& IsEnemySurrender(BattleManager& m) { return m.isEnemySurrender_; }
  static int& QuizCount(BattleManager& m) { return m.quizCount_; }
  static BotEntity& TargetBot(BattleManager& m) { return m.targetBot_; }
};
