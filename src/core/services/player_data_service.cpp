/*
 * Loads and saves the player's record and lists, and applies rewards to them in memory. Loading
 * goes through Parse, which reuses its last result while the stored value is unchanged. Saving
 * passes the record's finished text and, for the lists, objects that make their texts from a copy
 * or snapshot taken at the call. ApplyRewards does not save, so its changes last only if one of
 * the save methods runs afterwards.
 */
#include "core/services/player_data_service.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "core/entities/item_type_names.h"
#include "platform/save/save_file.h"

namespace save = platform::save;
namespace plog = base::log;

namespace {

// The list's texts, made from a copy of it when the save file is written.
template <class Record>
save::TextList Texts(const std::vector<Record>& list) {
  // The copy is taken when the lambda is created, so later changes to the list do not reach this
  // save. Holding it by shared_ptr lets copies of the lambda share the records.
  return [records = std::make_shared<const std::vector<Record>>(list)](const auto& add) {
    char buffer[Record::kMaxTextLength];
    for (const auto& record : *records) add(record.WriteText(buffer));
  };
}

// Played questions with the same texts.
struct SamePlayed {
  bool operator()(const PlayerUnlockItemEntity& a, const PlayerUnlockItemEntity& b) const {
    return a.Id == b.Id && a.LastArrivedAt == b.LastArrivedAt;  // both zeros are written "0"
  }
};
using PlayedTexts = save::ReusableListOf<PlayerUnlockItemEntity, SamePlayed>;

void WritePlayed(const PlayerUnlockItemEntity& played, std::string& out) {
  char buffer[PlayerUnlockItemEntity::kMaxTextLength];
  out += played.WriteText(buffer);
}

// Reads only the texts WritePlayed makes; those it would make otherwise are found out after.
bool ReadPlayed(std::string_view text, PlayerUnlockItemEntity& played) {
  // The text is split at its first comma: "12,3.5" gives Id 12 and time 3.5. `played` is written
  // only once both numbers are parsed, so a refused text leaves it unchanged.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const auto id = base::text::ParseInt(text.substr(0, comma));
  const auto arrived = base::text::ParseDouble(text.substr(comma + 1));
  if (!id || !arrived) return false;
  played.Id = *id;
  played.LastArrivedAt = *arrived;
  return true;
}

// Lists of played questions are read back as the save file is read, so the first save after it
// makes again only the texts of those that changed.
const bool kReadBack = [] {
  // Runs during static initialisation; the bool exists only to hold this call. Both keys store the
  // same record type, so they share the reader, writer and comparison.
  for (const char* key : {PlayerUnlockItemEntity::Key, PlayerDataService::LevelListKey})
    save::ReadBackAs<PlayerUnlockItemEntity, SamePlayed>(key, &ReadPlayed, &WritePlayed);
  return true;
}();

// Played questions run to 100,000: the writer's thread gets the list's chunks as they stand and
// makes again only the texts of those that changed since the last save.
std::shared_ptr<const save::ReusableList> Texts(const ChunkedList<PlayerUnlockItemEntity>& list) {
  // The shift tells how to find an item in the snapshot: item 5000 is in chunk 5000 >> 12 = 1, at
  // place 904. The list copies a held chunk before changing it, so the snapshot keeps its values.
  return std::make_shared<PlayedTexts>(list.Snapshot(), list.size(), ChunkedList<PlayerUnlockItemEntity>::kChunkShift,
                                       &WritePlayed);
}

// The levels are few: copied whole.
std::shared_ptr<const save::ReusableList> Texts(const std::vector<PlayerUnlockItemEntity>& list) {
  // As a non-template, this overload is preferred to the general one above for played-question
  // vectors.
  return std::make_shared<PlayedTexts>(std::make_shared<const std::vector<PlayerUnlockItemEntity>>(list), &WritePlayed);
}

// Counts real parses only; a list served from the last parse does not add to it.
std::size_t listsParsed = 0;

// The list under `key`, parsed once per value stored: the same value loaded again is copied
// from its last parse.
template <class Record>
std::vector<Record> Parse(const std::string& key) {
  struct Parsed {
    // Identifies the stored value the list was parsed from. Being weak, it does not keep that
    // value alive, and once the value is gone it matches nothing, even if a new one takes the same
    // address.
    std::weak_ptr<const void> from;
    std::vector<Record> list;
  };
  // Static inside a template, so each record type has its own map; the key then separates lists of
  // the same type, such as played questions and levels.
  static std::map<std::string, Parsed> lastParsed;
  const auto stored = save::StoredToken(key);
  Parsed& last = lastParsed[key];
  // The test of `stored` matters: with no token, an expired `from` would also compare equal as
  // null, and an old list would be returned.
  if (stored && last.from.lock() == stored) return last.list;

  std::size_t count = 0;
  const auto texts = save::LoadStringListHead(key, PlayerDataService::MaxStoredListLength, count);
  if (count > texts.size())
    plog::Warning(key + ": " + base::text::FormatInt(static_cast<long long>(count)) +
                  " entries stored; only the first " + base::text::FormatInt(static_cast<long long>(texts.size())) +
                  " are read");
  std::vector<Record> list;
  list.reserve(texts.size());
  for (const auto& text : texts) list.emplace_back(text);
  ++listsParsed;
  // The cache keeps its own copy, so changes the caller makes to the returned list do not show up
  // in the next load.
  last = {stored, list};
  return list;
}

std::string CountText(size_t n) { return base::text::FormatInt(static_cast<long long>(n)); }

}  // namespace

// Main starts as a default record, so it can be read and saved before anything has been loaded.
PlayerDataService::PlayerDataService() : Main(std::make_shared<PlayerDataEntity>()) {}

std::size_t PlayerDataService::ListsParsed() { return listsParsed; }

void PlayerDataService::LoadPlayerDataOnAwake() {
  // The flag belongs to the record, not to this service: as long as the loaded record has IsInited
  // false, each call loads again.
  if (!Main->IsInited) LoadPlayerData();
}

void PlayerDataService::LoadPlayerData() {
  plog::Info("データを読み込みます");
  // Each part is replaced only if its key exists. A missing key leaves what is in memory, so
  // loading does not reset a list that was never saved.
  if (save::KeyExists(PlayerDataEntity::Key))
    Main = std::make_shared<PlayerDataEntity>(save::LoadString(PlayerDataEntity::Key));
  if (save::KeyExists(PlayerUnlockItemEntity::Key)) {
    plog::Info("UnlockItemListを読み込みます");
    UnlockItemList = Parse<PlayerUnlockItemEntity>(PlayerUnlockItemEntity::Key);
    plog::Info("UnlockList:" + CountText(UnlockItemList.size()));
  }
  if (save::KeyExists(LevelListKey)) {
    plog::Info("UnlockLevelListを読み込みます");
    UnlockLevelList = Parse<PlayerUnlockItemEntity>(LevelListKey);
    plog::Info("UnlockLevel:" + CountText(UnlockLevelList.size()));
  }
  if (save::KeyExists(PlayerItemEntity::Key)) ItemList = Parse<PlayerItemEntity>(PlayerItemEntity::Key);
}

void PlayerDataService::SaveMain() const { save::SaveString(PlayerDataEntity::Key, Main->ToString()); }
void PlayerDataService::SaveUnlockItems() const {
  save::SaveBatch().StringList(PlayerUnlockItemEntity::Key, Texts(UnlockItemList)).Save();
}
void PlayerDataService::SaveUnlockLevels() const {
  save::SaveBatch().StringList(LevelListKey, Texts(UnlockLevelList)).Save();
}
void PlayerDataService::SaveItems() const {
  save::SaveBatch().StringList(PlayerItemEntity::Key, Texts(ItemList)).Save();
}

void PlayerDataService::SavePlayerData() {
  plog::Info("データをセーブします");
  // Record and lists go into one batch with a single Save, all taken at this moment, unlike the
  // frame-by-frame version below.
  save::SaveBatch()
      .String(PlayerDataEntity::Key, Main->ToString())
      .StringList(PlayerUnlockItemEntity::Key, Texts(UnlockItemList))
      .StringList(LevelListKey, Texts(UnlockLevelList))
      .StringList(PlayerItemEntity::Key, Texts(ItemList))
      .Save();
}

void PlayerDataService::SavePlayerDataWith(const std::string& extraKey, std::vector<std::string> extra) {
  plog::Info("データをセーブします");
  save::SaveBatch()
      .String(PlayerDataEntity::Key, Main->ToString())
      .StringList(PlayerUnlockItemEntity::Key, Texts(UnlockItemList))
      .StringList(LevelListKey, Texts(UnlockLevelList))
      .StringList(PlayerItemEntity::Key, Texts(ItemList))
      .StringList(extraKey, std::move(extra))
      .Save();
}

// Spreads the work over frames, one part in each. A change made between two steps appears only in
// the parts saved later: an item gained after SaveMain is still in the list SaveItems takes three
// frames on. The service must outlive the routine, which uses its members after every wait.
engine::Routine PlayerDataService::SavePlayerDataAsync(std::function<void()> afterCB) {
  plog::Info("非同期セーブします");
  SaveMain();
  co_await engine::NextFrame();
  SaveUnlockItems();
  co_await engine::NextFrame();
  SaveUnlockLevels();
  co_await engine::NextFrame();
  SaveItems();
  co_await engine::NextFrame();
  // Called a frame after the last part was handed over.
  if (afterCB) afterCB();
  plog::Info("非同期セーブ完了");
}

void PlayerDataService::ApplyRewards(const std::vector<RewardEntity>& rewards) {
  for (const auto& reward : rewards) {
    switch (ItemTypeFromName(reward.Type)) {
      // For the three currency types SellPrice is the amount granted, not a price: a Coin reward
      // with SellPrice 50 adds 50 coins. No upper limit is applied here.
      case ItemType::Stamina: Main->Stamina += static_cast<float>(reward.SellPrice); break;
      case ItemType::Coin: Main->Coin += reward.SellPrice; break;
      case ItemType::Diamond: Main->Diamond += reward.SellPrice; break;
      case ItemType::Item: {
        // Items are matched by Id, and one reward adds one piece. Two rewards with the same new Id
        // in one call first append an entry with Count 1, then raise it to 2.
        auto it = std::find_if(ItemList.begin(), ItemList.end(), [&](const auto& i) { return i.Id == reward.Id; });
        if (it == ItemList.end()) {
          PlayerItemEntity item;
          item.Id = reward.Id;
          item.Count = 1;
          ItemList.push_back(item);
        } else {
          ++it->Count;
        }
        break;
      }
      // An unknown type is logged and skipped; the rewards after it are still applied.
      case ItemType::Unknown: plog::Error("[ApplyRewards] Error: Invalid reward type = " + reward.Type); break;
    }
  }
}
