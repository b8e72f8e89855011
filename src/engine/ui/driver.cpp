/*
 * Drives the UI from code by finding objects by path or name and sending pointer input at their
 * centres. Each gesture first checks by raycast that the point really reaches the object, so
 * covered controls refuse it. Input goes straight to EventSystem::Deliver and not through the
 * queue, so its handlers have run by the time a call returns.
 */
#include "engine/ui/driver.h"

#include "engine/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace ui::driver {
namespace {

using Input = EventSystem::PointerInput;
using Kind = EventSystem::Kind;

engine::Ref<engine::GameObject> FindIn(const engine::Ref<engine::GameObject>& object, const std::string& name) {
  // An inactive object ends the search of its whole branch.
  if (!object || !object->ActiveInHierarchy()) return {};
  if (object->Name() == name) return object;
  for (auto& child : object->Children())
    if (auto found = FindIn(child, name)) return found;
  return {};
}

bool ReachesFrom(Vec2 point, const engine::Ref<engine::GameObject>& target) {
  // The hit is often a child, such as a button's label, so its parents are tried until the target
  // turns up.
  auto hit = EventSystem::Raycast(point);
  for (auto o = hit ? hit->Owner() : engine::Ref<engine::GameObject>(); o; o = o->Parent())
    if (o == target) return true;
  return false;
}

Vec2 CentreOf(const engine::Ref<engine::GameObject>& object) {
  auto rect = object->GetComponent<RectTransform>();
  if (!rect) return {};
  const Vec2 s = rect->Size();
  // Local space runs from (0, 0) to the size, so half the size is the centre whatever the pivot.
  return rect->LocalToCanvas().Apply({s.x / 2, s.y / 2});
}

}  // namespace

engine::Ref<engine::GameObject> Find(const std::string& path) {
  const auto slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  // "Canvas/Panel/Ok" splits into the root "Canvas" and the rest "Panel/Ok". Root names may
  // repeat, so a root that lacks the rest does not end the search.
  const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  for (const auto& scene : engine::SceneManager::LoadedScenes())
    for (const auto& root : scene->RootObjects()) {
      if (root->Name() != rootName) continue;
      if (rest.empty()) return root;
      if (auto found = root->Find(rest)) return found;
    }
  return {};
}

engine::Ref<engine::GameObject> FindByName(const std::string& name) {
  for (const auto& scene : engine::SceneManager::LoadedScenes())
    for (const auto& root : scene->RootObjects())
      if (auto found = FindIn(root, name)) return found;
  return {};
}

bool Press(const engine::Ref<engine::GameObject>& object) {
  if (!object || !object->ActiveInHierarchy()) return false;
  auto button = object->GetComponent<Button>();
  if (!button || !button->interactable || !button->IsActiveAndEnabled()) return false;
  const Vec2 centre = CentreOf(object);
  if (!ReachesFrom(centre, object)) return false;
  Tap(centre);
  return true;
}

bool Press(const std::string& path) { return Press(Find(path)); }

void Tap(Vec2 point) {
  // The up must follow at the same point with the same pointer id, since a click needs both ends
  // on one target.
  EventSystem::Deliver(Input{Kind::Down, 0, 0, point, 0});
  EventSystem::Deliver(Input{Kind::Up, 0, 0, point, 0});
}

bool Type(const std::string& path, const std::string& text) {
  auto object = Find(path);
  if (!object || !object->ActiveInHierarchy()) return false;
  auto field = object->GetComponent<InputField>();
  if (!field || !field->interactable || !ReachesFrom(CentreOf(object), object)) return false;
  // The tap gives the field focus through its click handler; EndEdit below does nothing for a
  // field without focus. The text given replaces what the field held.
  Tap(CentreOf(object));
  field->SetTextFromInput(text);
  field->EndEdit();
  return true;
}

void Key(const std::string& character) { EventSystem::DeliverKey({character}); }

bool Drag(const std::string& path, Vec2 to) {
  auto object = Find(path);
  if (!object || !object->ActiveInHierarchy()) return false;
  const Vec2 from = CentreOf(object);
  if (!ReachesFrom(from, object)) return false;
  EventSystem::Deliver(Input{Kind::Down, 0, 0, from, 0});
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i)
    EventSystem::Deliver(Input{Kind::Move, 0, 0, from + (to - from) * (static_cast<float>(i) / kSteps), 0});
  EventSystem::Deliver(Input{Kind::Up, 0, 0, to, 0});
  return true;
}

std::string TextOf(const std::string& path) {
  auto object = Find(path);
  if (!object) return {};
  // The object's own Text wins over one inside it. The object need not be active, unlike for the
  // gestures above.
  if (auto text = object->GetComponent<Text>()) return text->text;
  if (auto inner = object->GetComponentInChildren<Text>(true)) return inner->text;
  return {};
}

bool IsShown(const std::string& path) {
  auto object = Find(path);
  return object && object->ActiveInHierarchy();
}

}  // namespace ui::driver
