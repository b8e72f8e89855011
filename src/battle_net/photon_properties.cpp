/*
 * Carries the battle's property writes to the room client, or to a local table when a room write
 * is made outside a room. Reads are the header's templates, which look straight into the room's,
 * player's or view's table. Counters are raised by reading the value and writing it back plus one,
 * with no check that it stayed the same in between; a room write that depends on the old value
 * goes through CompareAndSet.
 */
#include "battle_net/photon_properties.h"

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "platform/rooms/game_rooms.h"

namespace photon_properties {

void WarnWrongType(std::string_view table, std::string_view key, const platform::rooms::PropertyValue& held) {
  base::log::Warning("photon get property warning : fail to get " + std::string(table) + " property value (" +
                     std::string(key) + " holds " + std::string(platform::rooms::TypeName(held)) + ")");
}

}  // namespace photon_properties

void PhotonRoomExtension::Set(const platform::rooms::Room* room, PhotonRoomCustomPropertyType keyType,
                              platform::rooms::PropertyValue value) {
  const std::string key(Name(keyType));
  if (!room) {
    OfflineCustomProperties[key] = std::move(value);
    return;
  }
  platform::rooms::Client().SetRoomProperties({{key, std::move(value)}});
}

// Unlike Set, this does not fall back to OfflineCustomProperties: without a room nothing is
// written anywhere.
bool PhotonRoomExtension::CompareAndSet(const platform::rooms::Room* room,
                                        const platform::rooms::PropertyTable& changes,
                                        const platform::rooms::PropertyTable& expected) {
  if (!room) return false;
  return platform::rooms::Client().SetRoomProperties(changes, expected);
}

std::string PhotonRoomExtension::CurrentRoomName() {
  const auto* room = platform::rooms::Client().CurrentRoom();
  return room ? room->name : " - ";
}

// Each option is compared first, so the scene can call this at every poll and a request goes out
// only when something differs.
void PhotonRoomExtension::SetOpen(const platform::rooms::Room* room, bool isOpen) {
  if (!room) return;
  auto& client = platform::rooms::Client();
  if (room->options.isVisible != isOpen) client.SetRoomVisible(isOpen);
  if (room->options.isOpen != isOpen) client.SetRoomOpen(isOpen);
}

void PhotonPlayerExtension::Set(const platform::rooms::Player* player, PhotonPlayerCustomPropertyType keyType,
                                platform::rooms::PropertyValue value) {
  if (!player) return;
  if (!player->isLocal) {
    base::log::Warning("photon set property refused: player " + std::to_string(player->actorNumber) +
                       " is not the local player");
    return;
  }
  // The leading :: is needed because the class's own Name(player) hides the free functions of that
  // name.
  platform::rooms::Client().SetLocalPlayerProperties({{std::string(::Name(keyType)), std::move(value)}});
}

// A missing count reads as 0, so the first call stores 1. For a null player the read gives 0 and
// Set then drops the write.
void PhotonPlayerExtension::AddCustomProperty(const platform::rooms::Player* player,
                                              PhotonPlayerCustomPropertyType keyType) {
  SetCustomProperty(player, keyType, GetCustomProperty<std::int32_t>(player, keyType) + 1);
}

std::string PhotonPlayerExtension::Name(const platform::rooms::Player* player) {
  return GetCustomProperty<std::string>(player, PhotonPlayerCustomPropertyType::Name);
}

const platform::rooms::Player* PhotonPlayerExtension::LocalPlayer() { return &platform::rooms::Client().LocalPlayer(); }

void PhotonHashtableExtension::Set(platform::rooms::PropertyTable& table, PhotonPlayerCustomPropertyType type,
                                   platform::rooms::PropertyValue value) {
  table[std::string(Name(type))] = std::move(value);
}

void PhotonHashtableExtension::AddValue(platform::rooms::PropertyTable& table, PhotonPlayerCustomPropertyType type) {
  Set(table, type, Get<std::int32_t>(&table, type) + 1);
}

namespace {
// The table is static and outlives any scene, so entries from an earlier session would otherwise
// still be read after a reset.
const base::GlobalReset kReset{base::ResetPhase::State, [] { PhotonRoomExtension::OfflineCustomProperties.clear(); }};
}  // namespace
