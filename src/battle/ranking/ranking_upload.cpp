/*
 * Queues uploads of the player's record and runs them one at a time. UploadRankingRow adds to the
 * queue and RunNext starts the first entry when none is running; Start looks the row up, fills it
 * and saves it, and Finish reports the outcome and calls RunNext again. The queue, the running
 * flag and the generation are shared by all uploads of the process. Each answer is checked against
 * the generation its upload began with.
 */
#include "battle/ranking/ranking_upload.h"

#include <deque>
#include <utility>

#include "base/reset/global_reset.h"
#include "battle/ranking/ranking_fields.h"
#include "battle/ranking/ranking_identity.h"
#include "platform/mobile_backend/mobile_backend.h"

namespace {

using platform::mobile_backend::Error;
using platform::mobile_backend::Query;
using platform::mobile_backend::Row;
using platform::mobile_backend::Value;

struct Pending {
  RankingRecord record;
  std::function<void(bool)> done;
};

struct Uploads {
  std::deque<Pending> waiting;
  bool running = false;
  int generation = 0;  // answers of an earlier run of the game change nothing
};

Uploads& State() {
  static Uploads uploads;
  return uploads;
}

void RunNext();

void Finish(int generation, const std::function<void(bool)>& done, bool found) {
  if (generation != State().generation) return;
  // Cleared before `done` runs, so an upload requested from inside the callback can start the
  // queue at once. The RunNext below then finds the flag set again and returns.
  State().running = false;
  if (done) done(found);
  RunNext();
}

void Fill(Row& row, const RankingRecord& record, const std::string& uuid) {
  row.Set(ranking_fields::kUuid, Value{uuid});
  row.Set(ranking_fields::kName, Value{record.name});
  row.Set(ranking_fields::kWin, Value{std::int64_t{record.win}});
  row.Set(ranking_fields::kLose, Value{std::int64_t{record.lose}});
  row.Set(ranking_fields::kConsecutive, Value{std::int64_t{record.consecutive}});
  row.Set(ranking_fields::kDeviceType, Value{std::string("Android")});
}

void Start(Pending pending) {
  auto& backend = platform::mobile_backend::Client();
  backend.SetIdentity(pending.record.identity);
  const std::string uuid = RankingUuid(pending.record.identity);
  // Taken at the start and compared when an answer arrives, which may be after a reset.
  const int generation = State().generation;
  backend.Find(
      Query(ranking_fields::kClass).WhereEqualTo(ranking_fields::kUuid, Value{uuid}),
      [pending, uuid, generation](const std::vector<Row>& rows) {
        if (generation != State().generation) return;
        // Rows of this key written by another identity are not ours to change.
        Row row(ranking_fields::kClass);
        for (const auto& found : rows)
          if (found.owner == pending.record.identity) {
            // Copying the found row makes the save an update of it; without a match the row holds
            // only its class and is saved as a new one.
            row = found;
            break;
          }
        Fill(row, pending.record, uuid);
        auto& client = platform::mobile_backend::Client();
        // Set again because the client is shared and its identity may have changed while the
        // lookup was under way.
        client.SetIdentity(pending.record.identity);
        client.Save(
            row, [generation, done = pending.done](const Row&) { Finish(generation, done, true); },
            [generation, done = pending.done](const Error&) { Finish(generation, done, true); });
      },
      [generation, done = pending.done](const Error&) { Finish(generation, done, false); });
}

void RunNext() {
  auto& state = State();
  if (state.running || state.waiting.empty()) return;
  // The flag is set and the entry taken off the queue before Start, so that even an answer given
  // within that call finds the state in order.
  state.running = true;
  Pending next = std::move(state.waiting.front());
  state.waiting.pop_front();
  Start(std::move(next));
}

// A reset drops the waiting uploads without running their callbacks. The flag has to be cleared
// here, since Finish turns away the old upload's answer before it would clear it; the raised
// generation is what makes it do so.
const base::GlobalReset kReset{base::ResetPhase::State, [] {
                                 auto& state = State();
                                 state.waiting.clear();
                                 state.running = false;
                                 ++state.generation;
                               }};

}  // namespace

void UploadRankingRow(const RankingRecord& record, std::function<void(bool found)> done) {
  State().waiting.push_back({record, std::move(done)});
  RunNext();
}
