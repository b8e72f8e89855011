/*
 * Builds the object tree of a description pager and wires it to its manager. The root carries the
 * manager and a clear image; under it lie the strips, the row of dots and the two arrows. Each
 * strip is given its three resting positions and its pages, and the page objects are also
 * collected for the caller to fill. Strips, dots and manager all begin at page 0, so they agree
 * before the first turn.
 */
#include "frame/pager/description_pager_gui.h"

#include <algorithm>
#include <string>

#include "base/text/number_text.h"
#include "engine/awake_batch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"

namespace {

constexpr float kDotRowHeight = 80;
constexpr float kDotSize = 28;
constexpr float kDotSpacing = 56;
constexpr float kArrowSize = 110;

std::string Numbered(const char* name, int index) { return name + base::text::FormatInt(index); }

engine::Ref<AnimationDiscription> AddStrip(const engine::Ref<engine::GameObject>& area, int index, int stripCount,
                                           int pageCount, std::vector<engine::Ref<engine::GameObject>>& pages) {
  auto object = ui::CreateUiObject(Numbered("Strip", index), area);
  auto rect = ui::RectOf(object);
  // Each strip takes an equal share of the height, counted from the top: with two strips, strip 0
  // spans 0.5 to 1 and strip 1 spans 0 to 0.5.
  const float share = 1.0f / static_cast<float>(stripCount);
  rect->anchorMin = {0, 1 - share * static_cast<float>(index + 1)};
  rect->anchorMax = {1, 1 - share * static_cast<float>(index)};
  rect->sizeDelta = {0, 0};
  // The waiting pages lie one strip-width to the side, so the mask has to cut them off at the
  // strip's edge.
  object->AddComponent<ui::RectMask>();

  auto strip = object->AddComponent<AnimationDiscription>();
  // The width is read after the anchors are set, since they decide it. It is read once, so the
  // resting positions keep this value if the strip is resized later.
  const float width = rect->Size().x;
  strip->_ViewPosition = {0, 0};
  strip->_PrevPosition = {-width, 0};
  strip->_NextPosition = {width, 0};
  for (int i = 0; i < pageCount; ++i) {
    auto page = ui::CreateUiObject(Numbered("Page", i), object);
    auto pageRect = ui::RectOf(page);
    pageRect->Stretch();
    pageRect->anchoredPosition = i == 0 ? strip->_ViewPosition : strip->_NextPosition;
    strip->_AnimationObject.push_back(page->AddComponent<AnimationDiscriptionContent>());
    pages.push_back(page);
  }
  return strip;
}

engine::Ref<AnimationDiscriptionLight> AddDot(const engine::Ref<engine::GameObject>& row, int index, int count) {
  auto dot = ui::CreateUiObject(Numbered("Dot", index), row);
  // Centres the row on its middle: three dots stand at -56, 0 and 56, four at -84, -28, 28 and 84.
  const float offset = (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * kDotSpacing;
  ui::RectOf(dot)->Place({0.5f, 0.5f}, {kDotSize, kDotSize}, {offset, 0});
  auto base = dot->AddComponent<ui::Image>();
  base->color = palette::kPagerDot;
  // Neither dot image is a raycast target, so a press on a dot is not caught by it.
  base->raycastTarget = false;
  auto lit = ui::CreateUiObject("Light", dot);
  ui::RectOf(lit)->Stretch();
  auto litImage = lit->AddComponent<ui::Image>();
  litImage->color = palette::kPagerDotLit;
  litImage->raycastTarget = false;
  lit->SetActive(index == 0);
  auto light = dot->AddComponent<AnimationDiscriptionLight>();
  light->_lightObject = lit;
  return light;
}

engine::Ref<engine::GameObject> AddArrow(const engine::Ref<engine::GameObject>& area, const char* name,
                                         const char* label, float side, int turn,
                                         engine::Ref<AnimationDiscriptionManager> manager) {
  const ui::Vec2 anchor{side, 0.5f};
  // Moves the arrow inward from its edge by 0.6 of its size, so its centre stands 66 units from
  // the side.
  const ui::Vec2 position{side < 0.5f ? kArrowSize * 0.6f : -kArrowSize * 0.6f, 0};
  auto arrow =
      screen_layout::AddButton(area, name, label, anchor, {kArrowSize, kArrowSize}, position, palette::kPagerArrow);
  arrow.button->onClick.AddListener([manager, turn] {
    if (manager) manager->ChangeDisctiption(turn);
  });
  return arrow.object;
}

}  // namespace

DescriptionPager CreateDescriptionPager(const engine::Ref<engine::GameObject>& parent, int pageCount, int stripCount,
                                        float gestureValue) {
  engine::AwakeBatch batch;
  pageCount = std::max(0, pageCount);
  // At least one strip is made, which also keeps AddStrip from dividing by zero. A negative page
  // count becomes 0 and gives no pages and no dots.
  stripCount = std::max(1, stripCount);

  DescriptionPager pager;
  auto root = ui::CreateUiObject("DescriptionPager", parent);
  ui::RectOf(root)->Stretch();
  root->AddComponent<ui::Image>()->color = ui::Color::Clear();  // takes the swipes
  pager.manager = root->AddComponent<AnimationDiscriptionManager>();
  pager.manager->gestureValue = gestureValue;

  auto area = ui::CreateUiObject("Pages", root);
  ui::RectOf(area)->Stretch(0, kDotRowHeight, 0, 0);
  // Sized before the loop, so that each AddStrip call fills its own list and no list moves
  // meanwhile.
  pager.pages.resize(static_cast<size_t>(stripCount));
  for (int s = 0; s < stripCount; ++s)
    pager.manager->_animationDiscriptions.push_back(
        AddStrip(area, s, stripCount, pageCount, pager.pages[static_cast<size_t>(s)]));

  auto row = ui::CreateUiObject("Dots", root);
  ui::RectOf(row)->StretchAlongBottom(kDotRowHeight);
  // One dot per page keeps the manager's page limit equal to that of the strips.
  for (int i = 0; i < pageCount; ++i) pager.manager->_animationDiscriptionLight.push_back(AddDot(row, i, pageCount));

  pager.manager->_arrowLeft = AddArrow(root, "ArrowLeft", "＜", 0, -1, pager.manager);
  pager.manager->_arrowRight = AddArrow(root, "ArrowRight", "＞", 1, +1, pager.manager);
  return pager;
}
