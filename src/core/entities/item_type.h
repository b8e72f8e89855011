#pragma once

// Kinds of reward; a member's name is the text of `RewardEntity::Type`.
enum class ItemType { Stamina = 0, Coin = 1, Diamond = 2, Item = 3, Unknown = 4 };
