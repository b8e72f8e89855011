/*
 * Keeps a purchase and its goods consistent when the run ends before the server has answered.
 * GrantAndRecord saves the goods together with an entry under kKey; later either Keep or TakeBack
 * ends that entry. SettleAtLogin picks up an entry left by an earlier run and lets the server's
 * answer choose between the two. The entry lives in the save, while g_inFlight exists only in
 * memory for this run.
 */
#include "player/pending_payment.h"

#include <algorithm>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "base/text/number_text.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "platform/backend/backend.h"
#include "platform/save/save_file.h"
#include "player/player_core.h"

namespace pending_payment {
namespace {

bool g_inFlight = false;

// Positions 0 to 8 hold single values and the unlocked items follow, so an entry with two items
// has 11 strings. Load and ToList must agree on this order.
constexpr std::size_t kFixedFields = 9;

// Text that is not a number counts as 0.
int IntAt(const std::vector<std::string>& list, std::size_t i) { return base::text::ParseInt(list[i]).value_or(0); }

void RefreshHeader() {
  if (auto header = PlayerCore::Instance()) header->ReflashHeader();
}

}  // namespace

std::optional<Entry> Load() {
  const auto list = platform::save::LoadStringList(kKey);
  // Keep and TakeBack end an entry by writing an empty list, which is read here as no entry.
  if (list.size() < kFixedFields || list[0].empty()) return std::nullopt;
  Entry entry;
  entry.requestId = list[0];
  entry.paid = IntAt(list, 1);
  entry.free = IntAt(list, 2);
  entry.stamina = base::text::ParseFloat(list[3]).value_or(0);
  entry.coin = IntAt(list, 4);
  entry.plan = list[5] == "1";
  entry.expBefore = IntAt(list, 6);
  entry.adBlockBefore = list[7] == "1";
  entry.allUnlockBefore = list[8] == "1";
  entry.unlockedBefore.assign(list.begin() + kFixedFields, list.end());
  return entry;
}

std::vector<std::string> ToList(const Entry& entry) {
  namespace text = base::text;
  std::vector<std::string> list = {entry.requestId,
                                   text::FormatInt(entry.paid),
                                   text::FormatInt(entry.free),
                                   text::FormatFloat(entry.stamina),
                                   text::FormatInt(entry.coin),
                                   entry.plan ? "1" : "0",
                                   text::FormatInt(entry.expBefore),
                                   entry.adBlockBefore ? "1" : "0",
                                   entry.allUnlockBefore ? "1" : "0"};
  list.insert(list.end(), entry.unlockedBefore.begin(), entry.unlockedBefore.end());
  return list;
}

void GrantAndRecord(Entry& entry, const Goods& goods) {
  auto data = SVC::PlayerData();
  auto& record = *data->Main;
  entry.stamina = goods.stamina;
  entry.coin = goods.coin;
  entry.plan = static_cast<bool>(goods.applyPlan);
  // The old values must be copied before applyPlan runs at the end, since TakeBack restores the
  // record from them.
  if (entry.plan) {
    entry.expBefore = record.Exp;
    entry.adBlockBefore = record.IsAdBlock;
    entry.allUnlockBefore = record.IsAllUnlock;
    entry.unlockedBefore.clear();
    for (const auto& played : data->UnlockItemList) entry.unlockedBefore.push_back(played.ToString());
  }
  // Only the free share leaves the record here; the paid share is the server's to subtract.
  record.Diamond -= entry.free;
  record.Stamina += entry.stamina;
  record.Coin += entry.coin;
  // Goods and entry go out in one write. With two writes, a run ending in between could leave
  // goods without an entry, or an entry without its goods.
  data->SavePlayerDataWith(kKey, ToList(entry));
  // The plan's own saves carry the entry too, since it is already in the save.
  if (goods.applyPlan) goods.applyPlan();
}

void Keep() {
  if (platform::save::KeyExists(kKey)) platform::save::SaveStringList(kKey, {});
}

void TakeBack(const Entry& entry) {
  auto data = SVC::PlayerData();
  auto& record = *data->Main;
  record.Diamond += entry.free;
  // Some of the goods may be used up by now: with 2 lives left of 5 granted, 2 - 5 stops at 0
  // instead of going negative.
  record.Stamina = std::max(0.0f, record.Stamina - entry.stamina);
  record.Coin = std::max(0, record.Coin - entry.coin);
  if (entry.plan) {
    record.Exp = entry.expBefore;
    record.IsAdBlock = entry.adBlockBefore;
    record.IsAllUnlock = entry.allUnlockBefore;
    data->UnlockItemList.clear();
    for (const auto& text : entry.unlockedBefore) data->UnlockItemList.emplace_back(text);
  }
  data->SavePlayerDataWith(kKey, {});
}

void SettleAtLogin() {
  // A payment of this run settles its own entry when its answer arrives.
  if (g_inFlight) return;
  const auto entry = Load();
  if (!entry) return;
  base::log::Info("前回の支払いを確認します");
  // The answer can come after this function has returned, so the callback holds its own copy of
  // the entry.
  platform::backend::Client().SettlePayment(
      entry->requestId,
      [entry = *entry](const bool& applied) {
        // A purchase of this run may have started meanwhile; only the same entry is settled.
        const auto current = Load();
        if (!current || current->requestId != entry.requestId) return;
        if (applied) {
          base::log::Info("前回の支払いは完了していました");
          Keep();
        } else {
          base::log::Warning("前回の支払いはサーバーに届いていなかったため購入を取り消しました");
          TakeBack(entry);
        }
        RefreshHeader();
      },
      [](const platform::backend::Error& error) {
        // The entry stays in the save, so the next login asks again.
        base::log::Error("前回の支払いを確認できませんでした\n" + error.Report());
      });
}

bool InFlight() { return g_inFlight; }
void SetInFlight(bool inFlight) { g_inFlight = inFlight; }

}  // namespace pending_payment

namespace {
// Without this, a flag left set across a reset would make SettleAtLogin return at once.
const base::GlobalReset kReset{base::ResetPhase::State, [] { pending_payment::SetInFlight(false); }};
}  // namespace
