#pragma once

#include <optional>
#include <string>

#include "engine/ui/geometry.h"

// The positions a board with saved states keeps in the local save: "<id>X" and "<id>Y".
namespace dragdrop {

void SavePosition(const std::string& id, ui::Vec2 position);
std::optional<ui::Vec2> LoadPosition(const std::string& id);
bool HasSavedPosition(const std::string& id);

}  // namespace dragdrop
