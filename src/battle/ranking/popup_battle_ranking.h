#pragma once

#include "battle/ranking/battle_ranking.h"
#include "frame/popup/popup_base.h"

// The battle ranking popup; its list is driven by the BattleRanking on the list's content.
class PopupBattleRanking : public PopupBase {
 public:
  using PopupBase::Init;
  engine::Ref<BattleRanking> ranking;
};

// Registers the template of PopupBattleRanking under its Popups address.
void RegisterBattleRankingTemplate();
