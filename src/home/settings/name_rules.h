#pragma once

#include <string_view>

#include "core/entities/player_data_entity.h"

// The characters a player name may hold: everything but the record's field separator ',' and
// control characters (U+0000..U+001F, U+007F..U+009F). `character` is one UTF-8 character.
bool AcceptsNameCharacter(std::string_view character);

// The name field's length, in characters.
inline constexpr int kNameCharacterLimit = PlayerDataEntity::NameCharacterLimit;
