#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/geometry.h"

namespace ui::driver {

// Acts on the UI as a player would. Paths start at a root object's name ("Canvas/Panel/Ok");
// the active scene is searched first, then the objects kept across scenes.
engine::Ref<engine::GameObject> Find(const std::string& path);
// The first active object of that name anywhere, searching depth first.
engine::Ref<engine::GameObject> FindByName(const std::string& name);

// Taps the centre of the button at `path`: true when the tap reached it and it was
// interactable. A tap on an inactive button, or one covered by a raycast target, does nothing.
bool Press(const std::string& path);
bool Press(const engine::Ref<engine::GameObject>& button);
// Taps an input field, types `text` into it and ends the edit.
bool Type(const std::string& path, const std::string& text);
// Types one key on the keyboard ("a", or "A" with shift), as the desktop front end hands it over.
void Key(const std::string& character);
// Presses at the centre of `path`, moves to `to` in a few steps and releases there.
bool Drag(const std::string& path, Vec2 to);
// A pointer gesture at canvas points.
void Tap(Vec2 point);

// The text of a Text component at `path` (or inside it); "" when there is none.
std::string TextOf(const std::string& path);
// Whether the object at `path` exists and is active in the hierarchy.
bool IsShown(const std::string& path);

}  // namespace ui::driver
