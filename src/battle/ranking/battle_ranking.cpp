/*
 * Shows a ranking by wins or by winning streak, and the player's own place in it. Enabling the
 * board uploads the saved scores; then FetchRank estimates the place by counting better scores,
 * and FetchNeighbors loads the rows around it, moving down until the player's row turns up. If the
 * count fails, FetchTopRankers shows the head of the list instead. The replies arrive later and
 * share m_currentSerchRank, the estimate, and m_currentRank, the place actually found, where 0
 * means not found.
 */
#include "battle/ranking/battle_ranking.h"

#include <algorithm>
#include <cmath>

#include "base/log/log.h"
#include "base/text/characters.h"
#include "base/text/number_text.h"
#include "battle/ranking/ranking_fields.h"
#include "battle/ranking/ranking_identity.h"
#include "battle/ranking/ranking_upload.h"
#include "battle_net/photon_params.h"
#include "cloud/backup/player_data_backup.h"
#include "core/entities/player_data_entity.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "frame/layout/view_helpers.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "platform/save/save_file.h"

namespace {

using base::text::FormatFloat;
using base::text::FormatInt;
using platform::mobile_backend::Error;
using platform::mobile_backend::Query;
using platform::mobile_backend::Row;
using platform::mobile_backend::Value;

int Saved(const char* suffix) { return platform::save::LoadInt(PhotonParams::BattlePath + suffix); }

using screen_layout::SetText;

}  // namespace

// The identity comes first because the upload and the search for the player's own row both use it,
// and the score is read before Initialize shows it.
void BattleRanking::OnEnable() {
  identity_ = PlayerDataBackup::GetUUID();
  uuid_ = RankingUuid(identity_);
  InitEventCode();
  ResetRanking();
  Initialize();
}

void BattleRanking::Start() { NodeCreate(); }

void BattleRanking::NodeCreate() {
  if (!m_RankingNode) return;
  for (int i = 0; i < kRowCount; ++i) {
    auto node = m_RankingNode(Owner());
    // A row that could not be made is left out, so the list can be shorter than kRowCount.
    if (!node) continue;
    node->ClearParam();
    m_RankNodeList.push_back(node);
  }
}

void BattleRanking::InitEventCode() {
  // Type 1 is the streak, any other the wins; the order of the fields in m_TargetRankType has to
  // agree with this.
  m_MyEventPoint = static_cast<float>(m_TargetRankTypeNumber == 1 ? Saved("continuewin") : Saved("win"));
  SetText(m_MyPoint, GroupedWholeNumber(m_MyEventPoint));
}

void BattleRanking::ResetRanking() {
  SetText(m_MyRank, "読み込み中");
  // FetchNeighbors stops paging as soon as this is not 0, so it must be cleared before a new
  // search.
  m_currentRank = 0;
  for (auto& node : m_RankNodeList)
    if (node) node->ClearParam();
}

void BattleRanking::Initialize() {
  SetText(m_MyPoint, GroupedWholeNumber(m_MyEventPoint));
  ResetRanking();
  SaveScore();
  // The button stays off until a fetch has filled the board.
  SetFetchButton(false);
  m_IsTopFetch = false;
}

// The rank is fetched from the upload's reply, not beside it, so the search starts after the
// upload has answered, and only if it reports found.
void BattleRanking::SaveScore() {
  RankingRecord record{identity_, SVC::PlayerData()->Main->UserName, Saved("win"), Saved("lose"), Saved("continuewin")};
  UploadRankingRow(record, [self = engine::RefTo(this)](bool found) {
    if (self && found) self->FetchRank(self->m_MyEventPoint, true);
  });
}

void BattleRanking::FetchRank(float currentScore, bool /*isRegistration*/) {
  platform::mobile_backend::Client().Count(
      Query(RANKING_CODE).WhereGreaterThan(RankedField(), Value{static_cast<double>(currentScore)}),
      [self = engine::RefTo(this)](const std::int64_t& count) {
        if (!self) return;
        // With 12 better scores the estimate is 13. Equal scores are not counted, so it is the top
        // place of a tied group and the player's row may lie further down.
        self->m_currentSerchRank = static_cast<int>(count) + 1;
        self->FetchNeighbors(0);
      },
      [self = engine::RefTo(this)](const Error&) {
        if (!self) return;
        // Marks that there is no estimate; FetchTopRankers then keeps the button to the neighbours
        // off.
        self->m_currentSerchRank = -1;
        self->FetchTopRankers();
      });
}

void BattleRanking::FetchTopRankers() {
  m_TopRankers.clear();
  platform::mobile_backend::Client().Find(
      Query(RANKING_CODE).OrderByDescending(RankedField()).Limit(kRowCount),
      [self = engine::RefTo(this)](const std::vector<Row>& rows) {
        if (!self) return;
        std::vector<Rankers> list;
        for (std::size_t i = 0; i < rows.size(); ++i) {
          // The rank follows the row's position in the reply, so a row that RankerOf rejects
          // leaves a gap: if the third is dropped, the list reads 1, 2, 4.
          const int rank = static_cast<int>(i) + 1;
          if (auto ranker = self->RankerOf(rows[i], rank)) list.push_back(std::move(*ranker));
          if (self->IsMine(rows[i])) {
            base::log::Info("UUIDが見つかりました");
            self->m_currentRank = rank;
            self->UpdateMyRank();
          }
        }
        self->m_TopRankers = list;
        self->UpdateRank(self->m_TopRankers);
        self->UpdateMyRank();
        self->SetFetchButton(self->m_currentSerchRank != -1 && self->m_currentRank != 0);
        self->m_IsTopFetch = true;
        SetText(self->m_FetchButtonText, "自分のランク付近を表示");
        if (self->m_EventBoard) self->m_EventBoard->SetVerticalNormalizedPosition(1);
      },
      [](const Error&) { base::log::Info("ランキング取得に失敗しました"); });
}

void BattleRanking::FetchNeighbors(int _skip) {
  m_Neighbors.clear();
  base::log::Info("スキップ" + FormatInt(_skip));
  // Starts 50 places above the estimate, but not before the first row: estimate 200 gives 150, so
  // the first rank is 151, and the next page starts at 250. Estimate 30 gives 0.
  const int first = std::max(0, m_currentSerchRank + _skip - 50);
  platform::mobile_backend::Client().Find(
      Query(RANKING_CODE).OrderByDescending(RankedField()).Skip(first).Limit(kRowCount),
      [self = engine::RefTo(this), first, _skip](const std::vector<Row>& rows) {
        if (!self) return;
        std::vector<Rankers> list;
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const int rank = first + static_cast<int>(i) + 1;
          if (auto ranker = self->RankerOf(rows[i], rank)) list.push_back(std::move(*ranker));
          if (self->IsMine(rows[i])) {
            base::log::Info("UUIDが見つかりました");
            self->m_currentRank = rank;
            self->UpdateMyRank();
          }
        }
        // Asks for the next page from within the reply, so the pages come one after another. _skip
        // goes no higher than 5000, at most 51 requests; after that the last page is shown with
        // the player's rank reported as not found.
        if (self->m_currentRank == 0 && _skip + 100 <= 5000) {
          self->FetchNeighbors(_skip + 100);
          return;
        }
        self->m_Neighbors = list;
        self->UpdateRank(self->m_Neighbors);
        self->UpdateMyRank();
        self->SetFetchButton(true);
        self->m_IsTopFetch = false;
        SetText(self->m_FetchButtonText, "上位100位を表示");
        const int r = self->m_currentRank;
        // An empty list has no first or last row to read, so the board goes to the top.
        const float p = list.empty() ? 1 : ScrollPositionFor(r, list.front().rank, list.back().rank);
        if (self->m_EventBoard) self->m_EventBoard->SetVerticalNormalizedPosition(p);
      },
      {});
}

// Position 1 is the top of the board and 0 the bottom.
float BattleRanking::ScrollPositionFor(int rank, int first, int last) {
  if (rank < 50) {
    // Ranks up to 5, and 0 for not found, clamp to the top; rank 49 gives 1 - 44 / 91, about 0.52.
    const float t = static_cast<float>(rank - 5) / 91;
    base::log::Info("Percent:" + FormatFloat(t));
    const float p = std::clamp(1 - t, 0.0f, 1.0f);
    base::log::Info("Smooth:" + FormatFloat(p));
    return p;
  }
  // A window of one row has no span to place the player in.
  const float span = static_cast<float>(last - first);
  const float within = span > 0 ? std::clamp(static_cast<float>(rank - first) / span, 0.0f, 1.0f) : 0.0f;
  // For rank 200 in a window of 151 to 250 the span is 99 and within is 49 / 99, which gives 0.51.
  // A shorter window moves the board less far from the top.
  const float p = 1 - (span / 100) * within;
  base::log::Info("ALPHA" + FormatFloat(p));
  return p;
}

void BattleRanking::UpdateRank(const std::vector<Rankers>& m_ranklist) {
  // Blanked first, because a list shorter than the board would leave the previous rows standing
  // below it.
  for (auto& node : m_RankNodeList)
    if (node) node->NoneParam();
  for (std::size_t i = 0; i < m_ranklist.size() && i < m_RankNodeList.size(); ++i)
    if (m_RankNodeList[i])
      m_RankNodeList[i]->SetParam(m_ranklist[i].rank, m_ranklist[i].name, m_ranklist[i].eventPoint);
}

void BattleRanking::UpdateMyRank() {
  if (m_currentRank == 0)
    SetText(m_MyRank, "ランクが見つかりませんでした");
  else
    SetText(m_MyRank, FormatInt(m_currentRank) + "位");
}

// Switches between the two lists: from the top to the neighbours, otherwise to the top. Turning
// the button off first keeps a second press from starting another fetch before the reply.
void BattleRanking::FetchRankButton() {
  if (!m_IsPushButton) return;
  SetFetchButton(false);
  ResetRanking();
  if (m_IsTopFetch)
    FetchNeighbors(0);
  else
    FetchTopRankers();
}

void BattleRanking::SwitchRanking() {
  ++m_TargetRankTypeNumber;
  if (m_TargetRankTypeNumber >= static_cast<int>(m_TargetRankType.size())) m_TargetRankTypeNumber = 0;
  ResetRanking();
  if (m_TargetRankTypeNumber == 1) {
    // The button names the ranking a press would lead to, the title the one on show.
    SetText(m_SwitchBtnText, "勝利数ランキング");
    SetText(m_TitleText, "連勝ランキング");
  } else {
    SetText(m_SwitchBtnText, "連勝ランキング");
    SetText(m_TitleText, "勝利数ランキング");
  }
  // Must run before FetchRank, which would otherwise compare the old ranking's score with the new
  // ranking's field.
  InitEventCode();
  // The estimate of one ranking says nothing of the player's place in the other.
  FetchRank(m_MyEventPoint, true);
}

const std::string& BattleRanking::RankedField() const {
  // An index outside the list throws here instead of reading past its end.
  return m_TargetRankType.at(static_cast<std::size_t>(m_TargetRankTypeNumber));
}

bool BattleRanking::IsMine(const Row& row) const {
  return row.owner == identity_ && row.TextOf(ranking_fields::kUuid) == uuid_;
}

std::optional<Rankers> BattleRanking::RankerOf(const Row& row, int rank) const {
  // Rows come from other clients: a score no game can earn leaves the row out, and a name is
  // cut to what the name field takes.
  const double score = row.NumberOf(RankedField()).value_or(0);
  // Written as a negated range so that NaN, which fails every comparison, is left out as well; a
  // fraction such as 2.5 fails the floor test.
  if (!(score >= 0 && score <= PlayerDataEntity::MaxCount) || std::floor(score) != score) return std::nullopt;
  const std::string name = row.TextOf(ranking_fields::kName).value_or("");
  return Rankers(rank, base::text::FirstCharacters(name, PlayerDataEntity::NameCharacterLimit),
                 static_cast<float>(score));
}

void BattleRanking::SetFetchButton(bool accepts) {
  // FetchRankButton tests the flag, so a press is refused even where no button object is set.
  m_IsPushButton = accepts;
  if (m_FetchButton) m_FetchButton->interactable = accepts;
}
