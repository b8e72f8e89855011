#pragma once

#include <functional>
#include <string>

// The player's battle record as the ranking row holds it.
struct RankingRecord {
  std::string identity;  // the device identity; written as, never stored
  std::string name;
  int win = 0;
  int lose = 0;
  int consecutive = 0;
};

// Upserts the row of `record.identity` in "BATTLERANKING": the row this identity owns is
// updated, else one is inserted. Uploads run one after another, each once its save has its
// answer, so two quick openings never both insert. `done` gets whether the row could be looked
// up (a failed save still counts as looked up); it runs even when the caller has gone.
void UploadRankingRow(const RankingRecord& record, std::function<void(bool found)> done);
