#pragma once

#include <vector>

#include "engine/game_object.h"
#include "frame/pager/animation_discription_manager.h"

// A description pager made for a screen: its manager and the pages to fill, [strip][page].
struct DescriptionPager {
  engine::Ref<AnimationDiscriptionManager> manager;
  std::vector<std::vector<engine::Ref<engine::GameObject>>> pages;
};

// A swipe shorter than this (canvas units) turns no page.
constexpr float kDefaultSwipeDistance = 100;

// Builds "DescriptionPager" filling `parent`: `stripCount` strips stacked from the top, each
// of `pageCount` pages one strip-width apart (page 0 in view), a row of page dots at the
// bottom with the first lit, and the arrows "ArrowLeft" and "ArrowRight", which turn a page
// when pressed. The whole area takes the swipes.
DescriptionPager CreateDescriptionPager(const engine::Ref<engine::GameObject>& parent, int pageCount,
                                        int stripCount = 1, float gestureValue = kDefaultSwipeDistance);
