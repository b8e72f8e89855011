#pragma once

#include "engine/game_object.h"
#include "frame/widgets/item_effect.h"

// Builds the item-get overlay "ItemEffect" filling `parent` (a scene canvas) and publishes it
// as ItemEffect::main. It stays hidden until an announcement opens it: the animator's "Open"
// state shows "Overlay" (title "Title", picture "ItemImage", name "ItemName" over the turning
// "Spin"), a tap anywhere on it closes it, and the end of the "Close" state hides it and
// sends "PlayAfterAction".
engine::Ref<ItemEffect> CreateItemEffect(const engine::Ref<engine::GameObject>& parent);
