#pragma once

#include <string_view>

#include "core/entities/item_type.h"

// A reward kind from its exact, case-sensitive member name; anything else is Unknown.
inline ItemType ItemTypeFromName(std::string_view name) {
  if (name == "Item") return ItemType::Item;
  if (name == "Coin") return ItemType::Coin;
  if (name == "Stamina") return ItemType::Stamina;
  if (name == "Diamond") return ItemType::Diamond;
  return ItemType::Unknown;
}
