#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/ranking/event_ranking_node.h"
#include "battle/ranking/rankers.h"
#include "engine/game_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "platform/mobile_backend/mobile_backend_types.h"

// The ranking list of wins or streaks on the mobile back-end: at every opening it uploads the
// player's record, estimates the player's rank and shows the 100 rows around the player; a
// toggle shows the top 100 instead. Sits on the scroll list's content object.
class BattleRanking : public engine::Component {
 public:
  static constexpr const char* RANKING_CODE = "BATTLERANKING";
  static constexpr int kRowCount = 100;

  // Builds one row under the list's content.
  using RowFactory = std::function<engine::Ref<EventRankingNode>(const engine::Ref<engine::GameObject>& content)>;

  engine::Ref<ui::Text> m_MyPoint;
  engine::Ref<ui::Text> m_MyRank;
  RowFactory m_RankingNode;
  std::vector<engine::Ref<EventRankingNode>> m_RankNodeList;
  int m_currentSerchRank = -1;
  int m_currentRank = 0;
  std::vector<Rankers> m_TopRankers;
  std::vector<Rankers> m_Neighbors;
  engine::Ref<ui::ScrollRect> m_EventBoard;
  engine::Ref<ui::Text> m_FetchButtonText;
  engine::Ref<ui::Text> m_SwitchBtnText;
  engine::Ref<ui::Text> m_TitleText;
  engine::Ref<ui::Button> m_FetchButton;
  bool m_IsTopFetch = false;
  bool m_IsPushButton = false;
  float m_MyEventPoint = 0;
  std::vector<std::string> m_TargetRankType{"WIN", "CONSECUTIVE"};
  int m_TargetRankTypeNumber = 0;

  void FetchRankButton();
  void SwitchRanking();
  int GetCurrentRank() const { return m_currentRank; }

  // The list's vertical position (1 is the top) for the player at `rank` in a window whose
  // entries run from rank `first` to rank `last`.
  static float ScrollPositionFor(int rank, int first, int last);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void NodeCreate();
  void InitEventCode();
  void ResetRanking();
  void Initialize();
  void SaveScore();
  void FetchRank(float currentScore, bool isRegistration);
  void FetchTopRankers();
  void FetchNeighbors(int _skip);
  void UpdateRank(const std::vector<Rankers>& m_ranklist);
  void UpdateMyRank();

  const std::string& RankedField() const;
  bool IsMine(const platform::mobile_backend::Row& row) const;
  // The row as a list entry, or nothing when its score is not one the game can give.
  std::optional<Rankers> RankerOf(const platform::mobile_backend::Row& row, int rank) const;
  void SetFetchButton(bool accepts);

  std::string identity_;
  std::string uuid_;
};
