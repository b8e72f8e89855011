/*
 * Turns pointer and key input into calls on the components that handle it. Queue and QueueKey
 * store input under a lock; RunQueue, installed in the engine's input phase, takes it out and
 * passes it on to Deliver and DeliverKey. Deliver finds the top-most graphic under the point, then
 * climbs its parents to the nearest live handler of the wanted kind. What a press found is kept
 * per pointer until its release, so the moves and the release that follow go to the same objects.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <variant>

#include "platform/engine/engine.h"
#include "platform/engine/global_reset.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"

namespace ui {
namespace {

// How far, in canvas units, a press must travel before it becomes a drag and can no longer click.
constexpr float kDragThreshold = 10;

// One pointer's press: its targets are chosen on Down and dropped on Up. A pointer that moves
// without a press has an entry with empty targets, so it hovers but drags nothing.
struct PointerState {
  engine::Ref<engine::GameObject> downTarget;
  engine::Ref<engine::GameObject> clickTarget;
  engine::Ref<engine::GameObject> dragTarget;
  Vec2 pressPosition;
  Vec2 lastPosition;
  bool dragging = false;
};

struct State {
  std::map<int, PointerState> pointers;
  std::map<int, std::vector<engine::Ref<engine::GameObject>>> hovered;  // the object under it and its parents
  std::mutex queueMutex;
  std::vector<std::variant<EventSystem::PointerInput, EventSystem::KeyInput>> queue;
  int installedGeneration = -1;
};

// Built on the first call, so users do not depend on the order in which files' statics are
// initialised.
State& S() {
  static State state;
  return state;
}

void RunQueue() {
  std::vector<std::variant<EventSystem::PointerInput, EventSystem::KeyInput>> inputs;
  {
    // The lock covers the swap alone. Handlers run without it and may queue more input, which
    // waits for the next run instead of growing the list being walked.
    std::lock_guard lock(S().queueMutex);
    inputs.swap(S().queue);
  }
  for (const auto& input : inputs) {
    if (const auto* key = std::get_if<EventSystem::KeyInput>(&input))
      EventSystem::DeliverKey(*key);
    else
      EventSystem::Deliver(std::get<EventSystem::PointerInput>(input));
  }
}

// Installs RunQueue once per engine generation. Pointer and hover state from an earlier generation
// refers to that generation's objects, so it is dropped here.
void EnsureInstalled() {
  if (S().installedGeneration == engine::Engine::Generation()) return;
  S().installedGeneration = engine::Engine::Generation();
  S().pointers.clear();
  S().hovered.clear();
  engine::Engine::AddSystem(engine::Phase::Input, RunQueue);
}

// The root objects of every loaded scene: canvases by sorting order, then hierarchy order.
std::vector<engine::Ref<engine::GameObject>> RootsInDrawingOrder() {
  std::vector<std::pair<int, engine::Ref<engine::GameObject>>> roots;
  for (const auto& scene : engine::SceneManager::LoadedScenes())
    for (const auto& root : scene->RootObjects()) {
      auto canvas = root->GetComponent<Canvas>();
      // A root without a canvas sorts as order 0.
      roots.emplace_back(canvas ? canvas->sortingOrder : 0, root);
    }
  // The sort must be stable to keep hierarchy order among equals: roots A, B, C with orders 1, 0,
  // 0 come out as B, C, A.
  std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<engine::Ref<engine::GameObject>> out;
  for (const auto& [order, root] : roots) out.push_back(root);
  return out;
}

// Walks parents before children; an inactive object hides its whole subtree. Whether a component
// is enabled is left to DeliverKey, which checks just before each call.
void CollectKeyHandlers(const engine::Ref<engine::GameObject>& object,
                        std::vector<engine::Ref<engine::Component>>& out) {
  if (!object || !object->ActiveInHierarchy()) return;
  for (auto& c : object->GetComponents<engine::Component>())
    if (dynamic_cast<IKeyHandler*>(c.Get())) out.push_back(c);
  for (auto& child : object->Children()) CollectKeyHandlers(child, out);
}

// Adds a parent before its children, so children draw over it and are hit first. A disabled
// graphic is left out, but its children are still visited.
void CollectGraphics(const engine::Ref<engine::GameObject>& object, std::vector<engine::Ref<Graphic>>& out) {
  if (!object || !object->ActiveInHierarchy()) return;
  for (auto& g : object->GetComponents<Graphic>())
    if (g->Enabled()) out.push_back(g);
  for (auto& child : object->Children()) CollectGraphics(child, out);
}

// Starts at the object itself, so a mask on it counts too. With nested masks the point must lie in
// each one; a disabled mask, or one without a rectangle, clips nothing.
bool InsideMasks(const engine::Ref<engine::GameObject>& object, Vec2 point) {
  for (auto o = object; o; o = o->Parent()) {
    if (auto mask = o->GetComponent<RectMask>(); mask && mask->Enabled()) {
      auto rect = o->GetComponent<RectTransform>();
      if (rect && !rect->ContainsCanvasPoint(point)) return false;
    }
  }
  return true;
}

// The nearest object from `hit` upward carrying a live component of interface I.
template <class I>
std::pair<engine::Ref<engine::GameObject>, I*> HandlerFrom(const engine::Ref<engine::GameObject>& hit) {
  for (auto o = hit; o; o = o->Parent())
    for (auto& c : o->GetComponents<engine::Component>())
      if (auto* handler = dynamic_cast<I*>(c.Get()); handler && c->IsActiveAndEnabled()) return {o, handler};
  return {{}, nullptr};
}

// Unlike HandlerFrom, does not climb. It serves the targets kept from Down, looked up again at
// each event, so one disabled or destroyed since the press gives null and is skipped.
template <class I>
I* HandlerOn(const engine::Ref<engine::GameObject>& object) {
  if (!object) return nullptr;
  for (auto& c : object->GetComponents<engine::Component>())
    if (auto* handler = dynamic_cast<I*>(c.Get()); handler && c->IsActiveAndEnabled()) return handler;
  return nullptr;
}

engine::Ref<engine::GameObject> HitObject(Vec2 point) {
  auto graphic = EventSystem::Raycast(point);
  return graphic ? graphic->Owner() : engine::Ref<engine::GameObject>();
}

// Every live handler of interface I on `object`.
template <class I>
std::vector<I*> HandlersOn(const engine::Ref<engine::GameObject>& object) {
  std::vector<I*> out;
  if (!object) return out;
  for (auto& c : object->GetComponents<engine::Component>())
    if (auto* handler = dynamic_cast<I*>(c.Get()); handler && c->IsActiveAndEnabled()) out.push_back(handler);
  return out;
}

// Mouse buttons share one hover: the mouse's.
int HoverKey(int pointerId) { return pointerId < 0 ? -1 : pointerId; }

// Moves the pointer's hover onto `hit` and its parents: objects it leaves hear an exit, then
// objects it comes over hear an enter.
void HoverOver(int pointerId, const engine::Ref<engine::GameObject>& hit, const PointerEventData& data) {
  std::vector<engine::Ref<engine::GameObject>> now;
  for (auto o = hit; o; o = o->Parent()) now.push_back(o);
  // The new chain is stored before any handler runs, and `before` is a separate copy, so the loops
  // below do not depend on the map staying unchanged. An empty `hit` gives an empty chain, and
  // everything hovered hears an exit.
  const auto before = std::exchange(S().hovered[HoverKey(pointerId)], now);
  auto in = [](const auto& chain, const auto& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
  };
  // Shared parents hear nothing: going from chain B, A, P to chain C, P makes B and A exit and C
  // enter. Objects destroyed since the last hover are skipped.
  for (const auto& o : before)
    if (o && !in(now, o))
      for (auto* exit : HandlersOn<IPointerExitHandler>(o)) exit->OnPointerExit(data);
  for (const auto& o : now)
    if (!in(before, o))
      for (auto* enter : HandlersOn<IPointerEnterHandler>(o)) enter->OnPointerEnter(data);
}

}  // namespace

void EventSystem::Queue(const PointerInput& input) {
  EnsureInstalled();
  std::lock_guard lock(S().queueMutex);
  S().queue.push_back(input);
}

void EventSystem::QueueKey(const KeyInput& input) {
  EnsureInstalled();
  std::lock_guard lock(S().queueMutex);
  S().queue.emplace_back(input);
}

void EventSystem::DeliverKey(const KeyInput& input) {
  // While a text field has the focus, characters belong to it and key handlers get none.
  if (InputField::FocusedField()) return;
  // Collected in full before the first call, because OnKey may change the hierarchy being walked.
  std::vector<engine::Ref<engine::Component>> handlers;
  for (const auto& root : RootsInDrawingOrder()) CollectKeyHandlers(root, handlers);
  // A handler that an earlier one turned off or destroyed hears nothing.
  for (const auto& c : handlers)
    if (c && c->IsActiveAndEnabled())
      if (auto* handler = dynamic_cast<IKeyHandler*>(c.Get())) handler->OnKey(input.character);
}

// Input still queued goes too, so it cannot reach objects made afterwards. The installed
// generation stays, as RunQueue needs adding again only when the engine's generation changes.
void EventSystem::Reset() {
  S().pointers.clear();
  S().hovered.clear();
  std::lock_guard lock(S().queueMutex);
  S().queue.clear();
}

std::vector<engine::Ref<Graphic>> EventSystem::DrawOrder() {
  std::vector<engine::Ref<Graphic>> out;
  for (const auto& root : RootsInDrawingOrder()) CollectGraphics(root, out);
  return out;
}

engine::Ref<Graphic> EventSystem::Raycast(Vec2 point) {
  const auto order = DrawOrder();
  // Last drawn is top-most, so the search runs backwards. A graphic that is no raycast target lets
  // the pointer through to what lies beneath.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const auto& g = *it;
    if (!g->raycastTarget) continue;
    auto rect = g->GetComponent<RectTransform>();
    if (rect && rect->ContainsCanvasPoint(point) && InsideMasks(g->Owner(), point)) return g;
  }
  return {};
}

void EventSystem::Deliver(const PointerInput& input) {
  // Must come before `p` is taken: it may clear the map, which would leave the reference dangling.
  EnsureInstalled();
  PointerState& p = S().pointers[input.pointerId];
  PointerEventData data;
  data.pointerId = input.pointerId;
  data.button = input.button;
  data.position = input.position;
  data.pressPosition = p.pressPosition;
  data.delta = input.position - p.lastPosition;

  switch (input.kind) {
    case Kind::Down: {
      // Forgets any press that never got its Up. `data` was filled from that older state, so its
      // press position and delta are set again below.
      p = PointerState{};
      p.pressPosition = p.lastPosition = input.position;
      data.pressPosition = input.position;
      data.delta = {};
      auto hit = HitObject(input.position);
      HoverOver(input.pointerId, hit, data);
      // Looked up after the hover calls, whose handlers may disable or destroy components; `down`
      // is a raw pointer. The three targets can be different objects, such as a button inside a
      // scrolling list.
      auto [downObject, down] = HandlerFrom<IPointerDownHandler>(hit);
      p.downTarget = downObject;
      p.clickTarget = HandlerFrom<IPointerClickHandler>(hit).first;
      p.dragTarget = HandlerFrom<IDragHandler>(hit).first;
      if (down) down->OnPointerDown(data);
      break;
    }
    case Kind::Move: {
      p.lastPosition = input.position;
      HoverOver(input.pointerId, HitObject(input.position), data);
      if (!p.dragTarget) break;
      const Vec2 moved = input.position - p.pressPosition;
      // Compares squares to spare a root: a move of (6, 8) gives 36 + 64 = 100 and starts the
      // drag, (6, 7) gives 85 and does not. Once started, a drag lasts until Up even if the
      // pointer comes back. The move that starts it also sends the first OnDrag.
      if (!p.dragging && moved.x * moved.x + moved.y * moved.y >= kDragThreshold * kDragThreshold) {
        p.dragging = true;
        if (auto* begin = HandlerOn<IBeginDragHandler>(p.dragTarget)) begin->OnBeginDrag(data);
      }
      if (p.dragging)
        if (auto* drag = HandlerOn<IDragHandler>(p.dragTarget)) drag->OnDrag(data);
      break;
    }
    case Kind::Up: {
      p.lastPosition = input.position;
      if (auto* up = HandlerOn<IPointerUpHandler>(p.downTarget)) up->OnPointerUp(data);
      // A drag ends without a click. Otherwise the release must lead to the same click handler as
      // the press, not the same graphic: pressing a button's label and releasing on its icon still
      // clicks.
      if (p.dragging) {
        if (auto* end = HandlerOn<IEndDragHandler>(p.dragTarget)) end->OnEndDrag(data);
      } else if (p.clickTarget && HandlerFrom<IPointerClickHandler>(HitObject(input.position)).first == p.clickTarget) {
        if (auto* click = HandlerOn<IPointerClickHandler>(p.clickTarget)) click->OnPointerClick(data);
      }
      // `p` refers to the erased entry and must not be used from here on.
      S().pointers.erase(input.pointerId);
      // A lifted finger hovers over nothing, while the mouse (negative ids) stays where it is. The
      // hit is tested again because the handlers above may have changed what lies there.
      HoverOver(input.pointerId, input.pointerId < 0 ? HitObject(input.position) : engine::Ref<engine::GameObject>(),
                data);
      break;
    }
    case Kind::Scroll: {
      if (auto [object, scroll] = HandlerFrom<IScrollHandler>(HitObject(input.position)); scroll)
        scroll->OnScroll(data, input.scroll);
      break;
    }
  }
}

}  // namespace ui

namespace {
// Keeps targets and queued input from outliving a global reset.
const engine::GlobalReset kReset{engine::ResetPhase::State, [] { ui::EventSystem::Reset(); }};
}  // namespace
