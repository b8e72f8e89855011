/*
 * Collects the player's values into a pack, looks up the rows stored under the device identity and
 * then inserts or overwrites one. The lookup is asynchronous, so its callback carries its own copy
 * of the pack and needs the component only to mark the backup as done. The getters read the live
 * player record, which must therefore be loaded before a backup is sent.
 */
#include "cloud/backup/player_data_backup.h"

#include <algorithm>
#include <climits>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "base/text/number_text.h"
#include "core/entities/grades.h"
#include "core/root/game_manager.h"
#include "core/services/player_data_service.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "player/playfab/playfab_core.h"
#include "player/playfab/playfab_login.h"

namespace {

using platform::mobile_backend::Row;
using platform::mobile_backend::Value;

// Dereferences the record without a check, so each getter built on it needs the player data in
// place.
const PlayerDataEntity& Record() { return *SVC::PlayerData()->Main; }

// Sets the nine fields of the row from the values.
void Fill(Row& row, const PlayDataPack& pack) {
  row.Set(PlayerDataBackup::UUIDPASS, Value{pack.USERUUID});
  row.Set(PlayerDataBackup::USERRANKPASS, Value{std::int64_t{pack.USERRANK}});
  row.Set(PlayerDataBackup::PAPERPASS, Value{std::int64_t{pack.PAPER}});
  row.Set(PlayerDataBackup::DIAMONDPASS, Value{std::int64_t{pack.DIAMOND}});
  row.Set(PlayerDataBackup::UNLOCKPASS, Value{pack.UNLOCKSTAGE});
  row.Set(PlayerDataBackup::DEVICEPASS, Value{pack.DEVICETYPE});
  row.Set(PlayerDataBackup::ISADBLOCKPASS, Value{pack.ISADBLOCK});
  row.Set(PlayerDataBackup::ISUNLOCKPASS, Value{pack.ISALLUNLOCK});
  row.Set(PlayerDataBackup::USERNAMEPASS, Value{pack.USERNAME});
}

// Inserts the row, or overwrites the first stored one unless it holds a better rank. Rows that
// another identity created under this device's identity are not this device's to change.
void Upsert(const PlayDataPack& pack, const std::string& writer, const std::vector<Row>& answer) {
  auto& backend = platform::mobile_backend::Client();
  // The answer may hold rows that carry this UUID but belong to another owner, so the UUID match
  // of the query is not enough.
  const auto own = std::find_if(answer.begin(), answer.end(), [&](const Row& row) { return row.owner == writer; });
  if (own == answer.end()) {
    Row row(PlayerDataBackup::CLASSNAME);
    Fill(row, pack);
    backend.Save(row, {}, {});
    return;
  }
  // A rank that is missing or not a whole number counts as none: the row is rewritten.
  const std::optional<std::int64_t> stored = own->IntegerOf(PlayerDataBackup::USERRANKPASS);
  if (stored) base::log::Info("ランク" + base::text::FormatInt(*stored));
  // A smaller number is the better rank. With 5 on the device, a stored 3 is left alone, while a
  // stored 5 or 7 is overwritten.
  if (stored && *stored < pack.USERRANK) return;
  base::log::Info("データを更新します");
  // Filling a copy of the found row, not a new one as in the insert above, keeps whatever else
  // that row carries.
  Row row = *own;
  Fill(row, pack);
  backend.Save(row, {}, {});
}

}  // namespace

std::string PlayerDataBackup::GetUUID() { return PlayFabLogin::GetOriginalUUID(); }

void PlayerDataBackup::Awake() { main = engine::RefTo(this); }

void PlayerDataBackup::SendBackUpData() {
  // Set only when the lookup has answered; after a failed lookup it is still false and a later
  // call tries again.
  if (_isBackup) return;
  _mydatapack = PlayDataPack(GetUUID(), GetUserRank(), GetPaper(), GetDiamond(), GetUnlockStage(), GetDeviceType(),
                             GetIsAdBlock(), GetIsAllUnlock(), GetUsername());
  _mydatapack.ViewMyData();

  auto& backend = platform::mobile_backend::Client();
  // Set before the lookup because the row's owner is later compared with this same identity.
  backend.SetIdentity(_mydatapack.USERUUID);
  // The row is written whether or not this component outlives the answer.
  backend.Find(platform::mobile_backend::Query(CLASSNAME).WhereEqualTo(UUIDPASS, Value{_mydatapack.USERUUID}),
               [self = engine::RefTo(this), pack = _mydatapack](const std::vector<Row>& rows) {
                 Upsert(pack, pack.USERUUID, rows);
                 if (self) self->_isBackup = true;
               },
               {});
}

int PlayerDataBackup::GetUserRank() { return grades::NextOfExp(Record().Exp); }

int PlayerDataBackup::GetPaper() { return Record().Coin; }

int PlayerDataBackup::GetDiamond() {
  const auto purse = PlayFabCore::Instance();
  // Summed in 64 bits, then clamped: 2147483000 free and 1000 paid would overflow an int and are
  // stored as 2147483647. Without a purse only the free ones count.
  const long long total = static_cast<long long>(Record().Diamond) + (purse ? purse->GetPaidDiamond() : 0);
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

std::string PlayerDataBackup::GetUnlockStage() {
  std::string stage;
  // Each id is followed by a comma, the last one too: ids 3 and 7 give "3,7,", and an empty list
  // gives an empty string.
  for (const auto& played : SVC::PlayerData()->UnlockItemList) stage += base::text::FormatInt(played.Id) + ",";
  return stage;
}

std::string PlayerDataBackup::GetDeviceType() { return "Android"; }

bool PlayerDataBackup::GetIsAdBlock() { return Record().IsAdBlock; }

bool PlayerDataBackup::GetIsAllUnlock() { return Record().IsAllUnlock; }

std::string PlayerDataBackup::GetUsername() { return Record().UserName; }

engine::Ref<PlayerDataBackup> AddPlayerDataBackup(engine::GameObject& host) {
  return host.AddComponent<PlayerDataBackup>();
}

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { PlayerDataBackup::main = {}; }};
}  // namespace
