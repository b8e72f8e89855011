#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "battle_net/photon_params.h"
#include "platform/rooms/messages.h"
#include "platform/rooms/room.h"

// Typed reads and writes of the battle's tables: the room's, the players' and the views' local
// ones. The types used are bool, std::int32_t, std::int64_t and std::string. A missing entry
// reads as the type's default; an entry of another type (a peer's fault) reads as the default
// with a warning. Writes send only the key they write.
namespace photon_properties {

void WarnWrongType(std::string_view table, std::string_view key, const platform::rooms::PropertyValue& held);

template <class T>
T Read(const platform::rooms::PropertyTable& table, std::string_view tableName, std::string_view key) {
  auto found = table.find(std::string(key));
  if (found == table.end() || platform::rooms::IsNull(found->second)) return T{};
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  WarnWrongType(tableName, key, found->second);
  return T{};
}

}  // namespace photon_properties

class PhotonRoomExtension {
 public:
  PhotonRoomExtension() = delete;

  // Where room reads and writes go while the client is in no room; emptied by a Connect that
  // ends without a server connection.
  static inline platform::rooms::PropertyTable OfflineCustomProperties;

  // `room` is the client's current room, or null for none.
  template <class T>
  static T GetCustomProperty(const platform::rooms::Room* room, PhotonRoomCustomPropertyType keyType) {
    return photon_properties::Read<T>(room ? room->customProperties : OfflineCustomProperties, "room", Name(keyType));
  }
  template <class T>
  static void SetCustomProperty(const platform::rooms::Room* room, PhotonRoomCustomPropertyType keyType, T value) {
    Set(room, keyType, platform::rooms::PropertyValue(std::move(value)));
  }
  static void Set(const platform::rooms::Room* room, PhotonRoomCustomPropertyType keyType,
                  platform::rooms::PropertyValue value);
  // Writes `changes` only where the service finds every entry of `expected` (null: absent);
  // the writer hears of a refusal. False when there is no room to write to.
  static bool CompareAndSet(const platform::rooms::Room* room, const platform::rooms::PropertyTable& changes,
                            const platform::rooms::PropertyTable& expected);

  // The current room's name, or " - " outside a room.
  static std::string CurrentRoomName();
  // Lists the room in the lobby and lets it be joined, or neither; nothing without a room.
  static void SetOpen(const platform::rooms::Room* room, bool isOpen);
};

class PhotonPlayerExtension {
 public:
  PhotonPlayerExtension() = delete;

  template <class T>
  static T GetCustomProperty(const platform::rooms::Player* player, PhotonPlayerCustomPropertyType keyType) {
    if (!player) return T{};
    return photon_properties::Read<T>(player->customProperties, "player", ::Name(keyType));
  }
  // Only the local player's table is written (the service refuses others); outside a room,
  // also while disconnecting, the write is kept and sent with the next join.
  template <class T>
  static void SetCustomProperty(const platform::rooms::Player* player, PhotonPlayerCustomPropertyType keyType,
                                T value) {
    Set(player, keyType, platform::rooms::PropertyValue(std::move(value)));
  }
  static void Set(const platform::rooms::Player* player, PhotonPlayerCustomPropertyType keyType,
                  platform::rooms::PropertyValue value);
  // The key read as an int, plus one.
  static void AddCustomProperty(const platform::rooms::Player* player, PhotonPlayerCustomPropertyType keyType);
  static std::string Name(const platform::rooms::Player* player);
  // The local player of the game's room client.
  static const platform::rooms::Player* LocalPlayer();
};

// A view's local table; nothing is sent.
class PhotonHashtableExtension {
 public:
  PhotonHashtableExtension() = delete;

  template <class T>
  static T Get(const platform::rooms::PropertyTable* table, PhotonPlayerCustomPropertyType type) {
    if (!table) return T{};
    return photon_properties::Read<T>(*table, "view", Name(type));
  }
  // Stores `value` under the key; a null is stored as such.
  static void Set(platform::rooms::PropertyTable& table, PhotonPlayerCustomPropertyType type,
                  platform::rooms::PropertyValue value);
  static void AddValue(platform::rooms::PropertyTable& table, PhotonPlayerCustomPropertyType type);
};
