#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A purchase whose server share is not yet confirmed. Its goods are granted, and the free share
// spent, in the same save that records it, before the server is asked; the answer, or the next
// login, either keeps the goods or takes them back.
namespace pending_payment {

inline constexpr const char* kKey = "PENDING_PAYMENT";

// What a purchase gives: lives and cheat papers added to the record, or a plan, applied by
// `applyPlan` (which saves the record itself).
struct Goods {
  float stamina = 0;
  int coin = 0;
  std::function<void()> applyPlan;
};

struct Entry {
  std::string requestId;
  int paid = 0;  // the server's share
  int free = 0;  // the free share, spent with the grant
  float stamina = 0;
  int coin = 0;
  bool plan = false;
  // What a plan changed, as it was before.
  int expBefore = 0;
  bool adBlockBefore = false;
  bool allUnlockBefore = false;
  std::vector<std::string> unlockedBefore;
};

std::optional<Entry> Load();
std::vector<std::string> ToList(const Entry& entry);
// Grants the goods and spends the free share in the record, recording `entry` in the same write.
void GrantAndRecord(Entry& entry, const Goods& goods);
// The purchase stands: the entry goes.
void Keep();
// The purchase is undone: the goods go, the free share comes back, and the entry goes, in one write.
void TakeBack(const Entry& entry);
// At login: asks the server whether the entry's payment was applied, and keeps or takes back
// its goods. Nothing while a payment of this run awaits its answer.
void SettleAtLogin();
// Whether a payment of this run is on its way to the server.
bool InFlight();
void SetInFlight(bool inFlight);

}  // namespace pending_payment
