#pragma once

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/geometry.h"
#include "engine/ui/graphic.h"

namespace screen_layout {

struct CheatPaperNote {
  engine::Ref<ui::Text> text;
  engine::Ref<anim::Animator> animator;  // bool "IsOpen" fades the note and its text in
};

// The note "CheatPaper" that shows a question's answer, hidden until its animator opens it.
CheatPaperNote AddCheatPaperNote(const engine::Ref<engine::GameObject>& parent, ui::Vec2 anchor, ui::Vec2 size,
                                 ui::Vec2 position, int fontSize);

}  // namespace screen_layout
