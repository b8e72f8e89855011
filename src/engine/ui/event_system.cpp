/*
 * Turns raw pointer and key input into calls on component handlers. Input is either queued, to run
 * in the engine's Input phase, or delivered at once; both ways end in Deliver or DeliverKey. A
 * pointer event is tested against the raycast targets, top-most first, and its handler is looked
 * up from the hit object through its parents. The state in S() remembers each pointer's press and
 * hover between events. It also holds a hit-test cache that is good only until a handler runs, so
 * each handler call must be followed by HandlerRan.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

#include "base/reset/global_reset.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"

namespace ui {
namespace {

// How far, in canvas units, a pointer must get from its press point before the press becomes a
// drag.
constexpr float kDragThreshold = 10;

// What a pointer's press found, kept until its up. Each role has its own target: a press on a
// button inside a scroll rect has the button as clickTarget and the scroll rect as dragTarget. A
// move without a press has an entry with no targets, so it only updates the hover.
struct PointerState {
  engine::Ref<engine::GameObject> downTarget;
  engine::Ref<engine::GameObject> clickTarget;
  engine::Ref<engine::GameObject> dragTarget;
  Vec2 pressPosition;
  Vec2 lastPosition;
  bool dragging = false;
};

bool Inside(const Affine& canvasToRect, Vec2 size, Vec2 p) {
  const Vec2 local = canvasToRect.Apply(p);
  return local.x >= 0 && local.x <= size.x && local.y >= 0 && local.y <= size.y;
}

// Where the raycast targets lie, from one walk of the hierarchy: each target's rectangle as a
// transform from canvas space and a size, and the innermost enabled mask around it.
class Placements {
 public:
  // Walks depth first, adding an object's graphics before its children's, so later entries in
  // targets_ lie on top. `clip` is passed by value: a mask applies to its own object and the
  // branch below it, not to siblings.
  void Add(const engine::GameObject& object, const Affine& parentToCanvas, Vec2 parentSize, int clip) {
    Affine toCanvas;  // children of an object without a rect transform sit in the canvas
    Vec2 size{Screen::kReferenceWidth, Screen::kReferenceHeight};
    if (auto rect = object.GetComponent<RectTransform>()) {
      toCanvas = rect->LocalToCanvasIn(parentToCanvas, parentSize);
      size = rect->SizeIn(parentSize);
      const Affine toRect = toCanvas.Inverse();
      if (auto mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        // Masks form a chain through `outer`: a first mask gets index 0 with outer -1, and one
        // inside it gets index 1 with outer 0. This comes before the graphics so that the mask
        // also clips those on its own object.
        clips_.push_back({toRect, size, clip});
        clip = static_cast<int>(clips_.size()) - 1;
      }
      for (auto& g : object.GetComponents<Graphic>())
        if (g->Enabled() && g->raycastTarget) targets_.push_back({g, toRect, size, clip});
    }
    for (const auto& child : object.Children())
      if (child->ActiveSelf()) Add(*child, toCanvas, size, clip);
  }

  // The top-most target at `p`, inside every mask around it.
  engine::Ref<Graphic> Hit(Vec2 p) const {
    // Backwards, because the last target added is drawn on top.
    for (auto t = targets_.rbegin(); t != targets_.rend(); ++t) {
      if (!Inside(t->toRect, t->size, p)) continue;
      // Climbs from the innermost mask outward. Reaching -1 means the point is inside them all;
      // stopping earlier leaves clip at the mask that cuts it off, and the next target below is
      // tried.
      int clip = t->clip;
      while (clip >= 0 && Inside(clips_[clip].toRect, clips_[clip].size, p)) clip = clips_[clip].outer;
      if (clip < 0 && t->graphic) return t->graphic;
    }
    return {};
  }

 private:
  struct Clip {
    Affine toRect;
    Vec2 size;
    int outer;  // the mask around this one, -1 for none
  };
  struct Target {
    engine::Ref<Graphic> graphic;
    Affine toRect;
    Vec2 size;
    int clip;
  };
  std::vector<Clip> clips_;
  std::vector<Target> targets_;
};

using QueuedInput = std::variant<EventSystem::PointerInput, EventSystem::KeyInput>;

struct State {
  // Keyed by the raw pointer id, so each mouse button has its own press, while `hovered` is keyed
  // by HoverKey.
  std::map<int, PointerState> pointers;
  std::map<int, std::vector<engine::Ref<engine::GameObject>>> hovered;  // the object under it and its parents
  std::mutex queueMutex;
  std::vector<QueuedInput> queue;
  int installedGeneration = -1;
  // While the queue runs: the placements hits are tested against, until a handler runs.
  bool runningQueue = false;
  std::optional<Placements> placements;
};

State& S() {
  static State state;
  return state;
}

Placements PlaceTargets();

// After any handler: it may have changed the hierarchy or a transform.
void HandlerRan() { S().placements.reset(); }

// Placements are rebuilt only after being dropped, so a run of events that reach no handler shares
// one walk. The reference is good until the next HandlerRan.
const Placements& FramePlacements() {
  if (!S().placements) S().placements = PlaceTargets();
  return *S().placements;
}

bool IsMove(const QueuedInput& input) {
  const auto* pointer = std::get_if<EventSystem::PointerInput>(&input);
  return pointer && pointer->kind == EventSystem::Kind::Move;
}

// Within each run of moves, a pointer's move is dropped when the same pointer moves again
// later in the run: each pointer moves once, to where it ended.
std::vector<QueuedInput> MergeMoves(std::vector<QueuedInput> inputs) {
  std::vector<QueuedInput> kept;
  kept.reserve(inputs.size());
  std::vector<int> movedLater;  // pointers that move later in the current run
  // Walking backwards makes the first move met for a pointer its last. Moves A1, B1, A2, then a
  // down, then A3 become B1, A2, down, A3; the down keeps moves on either side apart. Deliver
  // measures the delta from the last delivered position, so A2 still carries the whole travel.
  for (auto input = inputs.rbegin(); input != inputs.rend(); ++input) {
    if (!IsMove(*input)) {
      movedLater.clear();
    } else {
      const int pointer = std::get<EventSystem::PointerInput>(*input).pointerId;
      if (std::find(movedLater.begin(), movedLater.end(), pointer) != movedLater.end()) continue;
      movedLater.push_back(pointer);
    }
    kept.push_back(std::move(*input));
  }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

void RunQueue() {
  std::vector<QueuedInput> inputs;
  {
    // The lock covers only the swap, so a handler may queue more input without a deadlock; that
    // input waits for the next run.
    std::lock_guard lock(S().queueMutex);
    inputs.swap(S().queue);
  }
  if (inputs.empty()) return;
  // Ends cached hit-testing on every way out, even by an exception, so later direct calls do not
  // meet old placements.
  struct Running {
    Running() { S().runningQueue = true; }
    ~Running() {
      S().runningQueue = false;
      S().placements.reset();
    }
  } running;
  for (const auto& input : MergeMoves(std::move(inputs))) {
    if (const auto* key = std::get_if<EventSystem::KeyInput>(&input))
      EventSystem::DeliverKey(*key);
    else
      EventSystem::Deliver(std::get<EventSystem::PointerInput>(input));
  }
}

void EnsureInstalled() {
  // RunQueue is added once per engine generation. A new generation also forgets presses and
  // hovers, which refer to objects of the earlier one.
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
      // A root without a canvas sorts as 0, so it comes after canvases of negative order.
      roots.emplace_back(canvas ? canvas->sortingOrder : 0, root);
    }
  // The sort must be stable to keep hierarchy order among equals: orders 0, 5, 0 put the third
  // root before the second.
  std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<engine::Ref<engine::GameObject>> out;
  for (const auto& [order, root] : roots) out.push_back(root);
  return out;
}

void CollectKeyHandlers(const engine::Ref<engine::GameObject>& object,
                        std::vector<engine::Ref<engine::Component>>& out) {
  if (!object || !object->ActiveInHierarchy()) return;
  // Disabled components are collected too, since whether one is enabled is tested only when its
  // turn comes.
  for (auto& c : object->GetComponents<engine::Component>())
    if (dynamic_cast<IKeyHandler*>(c.Get())) out.push_back(c);
  for (auto& child : object->Children()) CollectKeyHandlers(child, out);
}

// Roots and the live children of active objects: active in the hierarchy when active themselves.
void CollectGraphics(const engine::Ref<engine::GameObject>& object, std::vector<engine::Ref<Graphic>>& out) {
  if (!object || object->IsDestroyed() || !object->ActiveSelf()) return;
  // Parents go in before their children, the same order as in Placements::Add, so what is drawn
  // last is also hit first.
  for (auto& g : object->GetComponents<Graphic>())
    if (g->Enabled()) out.push_back(g);
  for (auto& child : object->Children()) CollectGraphics(child, out);
}

// The nearest object from `hit` upward carrying a live component of interface I.
template <class I>
std::pair<engine::Ref<engine::GameObject>, I*> HandlerFrom(const engine::Ref<engine::GameObject>& hit) {
  for (auto o = hit; o; o = o->Parent())
    for (auto& c : o->GetComponents<engine::Component>())
      if (auto* handler = dynamic_cast<I*>(c.Get()); handler && c->IsActiveAndEnabled()) return {o, handler};
  return {{}, nullptr};
}

template <class I>
I* HandlerOn(const engine::Ref<engine::GameObject>& object) {
  // Looks on this object only, with no climb to its parents. Targets stored at the press are
  // looked up again for each event, because their components may have been disabled or destroyed
  // since.
  if (!object) return nullptr;
  for (auto& c : object->GetComponents<engine::Component>())
    if (auto* handler = dynamic_cast<I*>(c.Get()); handler && c->IsActiveAndEnabled()) return handler;
  return nullptr;
}

Placements PlaceTargets() {
  Placements placements;
  for (const auto& root : RootsInDrawingOrder())
    if (root && root->ActiveInHierarchy())
      placements.Add(*root, {}, {Screen::kReferenceWidth, Screen::kReferenceHeight}, -1);
  return placements;
}

// While the queue runs, hits reuse the placements until a handler runs.
engine::Ref<engine::GameObject> HitObject(Vec2 point) {
  // Input delivered outside the queue gets a fresh raycast each time, since code between two calls
  // may have moved things.
  auto graphic = S().runningQueue ? FramePlacements().Hit(point) : EventSystem::Raycast(point);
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
  // The new chain is stored before the handlers run, so input delivered from inside one compares
  // with the current hover.
  const auto before = std::exchange(S().hovered[HoverKey(pointerId)], now);
  auto in = [](const auto& chain, const auto& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
  };
  // Objects in both chains hear nothing: going from a button's label to its icon sends the button
  // no exit or enter. Both loops start at the innermost object.
  for (const auto& o : before)
    if (o && !in(now, o))
      for (auto* exit : HandlersOn<IPointerExitHandler>(o)) {
        exit->OnPointerExit(data);
        HandlerRan();
      }
  for (const auto& o : now)
    if (!in(before, o))
      for (auto* enter : HandlersOn<IPointerEnterHandler>(o)) {
        enter->OnPointerEnter(data);
        HandlerRan();
      }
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
  // While a field has the focus, keys belong to its text and no key handler hears them.
  if (InputField::FocusedField()) return;
  std::vector<engine::Ref<engine::Component>> handlers;
  // The handlers are gathered before the first one runs, so changes it makes to the hierarchy
  // cannot upset the walk.
  for (const auto& root : RootsInDrawingOrder()) CollectKeyHandlers(root, handlers);
  // A handler that an earlier one turned off or destroyed hears nothing.
  for (const auto& c : handlers)
    if (c && c->IsActiveAndEnabled())
      if (auto* handler = dynamic_cast<IKeyHandler*>(c.Get())) {
        handler->OnKey(input.character);
        HandlerRan();
      }
}

// installedGeneration is left alone: RunQueue stays installed, and clearing it would add a second
// one in the same generation.
void EventSystem::Reset() {
  S().placements.reset();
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

engine::Ref<Graphic> EventSystem::Raycast(Vec2 point) { return PlaceTargets().Hit(point); }

void EventSystem::Deliver(const PointerInput& input) {
  EnsureInstalled();
  PointerState& p = S().pointers[input.pointerId];
  PointerEventData data;
  data.pointerId = input.pointerId;
  data.button = input.button;
  data.position = input.position;
  data.pressPosition = p.pressPosition;
  // Taken before lastPosition is updated below, so it is the travel since this pointer's previous
  // event.
  data.delta = input.position - p.lastPosition;

  switch (input.kind) {
    case Kind::Down: {
      // A new press starts clean, so data's press position and delta, filled from the old state,
      // are set again below.
      p = PointerState{};
      p.pressPosition = p.lastPosition = input.position;
      data.pressPosition = input.position;
      data.delta = {};
      auto hit = HitObject(input.position);
      // Hover goes first, so a button already knows the pointer is inside when its down arrives
      // and can show Pressed at once.
      HoverOver(input.pointerId, hit, data);
      auto [downObject, down] = HandlerFrom<IPointerDownHandler>(hit);
      p.downTarget = downObject;
      // Found before OnPointerDown runs, so a handler that changes the hierarchy does not change
      // what this press is aimed at.
      p.clickTarget = HandlerFrom<IPointerClickHandler>(hit).first;
      p.dragTarget = HandlerFrom<IDragHandler>(hit).first;
      if (down) {
        down->OnPointerDown(data);
        HandlerRan();
      }
      break;
    }
    case Kind::Move: {
      p.lastPosition = input.position;
      // Hover follows moves with or without a press; the steps below need a drag target.
      HoverOver(input.pointerId, HitObject(input.position), data);
      if (!p.dragTarget) break;
      const Vec2 moved = input.position - p.pressPosition;
      // Squared lengths avoid a square root: (6, 8) gives 100 and starts a drag, (6, 7) gives 85
      // and does not. Once set, `dragging` stays set even if the pointer returns to its press
      // point.
      if (!p.dragging && moved.x * moved.x + moved.y * moved.y >= kDragThreshold * kDragThreshold) {
        p.dragging = true;
        if (auto* begin = HandlerOn<IBeginDragHandler>(p.dragTarget)) {
          begin->OnBeginDrag(data);
          HandlerRan();
        }
      }
      // The move that crosses the threshold gets both a begin and a drag, with only its own delta.
      if (p.dragging)
        if (auto* drag = HandlerOn<IDragHandler>(p.dragTarget)) {
          drag->OnDrag(data);
          HandlerRan();
        }
      break;
    }
    case Kind::Up: {
      p.lastPosition = input.position;
      // Goes to the object that took the down, wherever the pointer is now, so a button released
      // outside still clears its pressed flag.
      if (auto* up = HandlerOn<IPointerUpHandler>(p.downTarget)) {
        up->OnPointerUp(data);
        HandlerRan();
      }
      // A drag ends without a click, so scrolling a list by one of its buttons does not press the
      // button. Otherwise the release point must lead to the same click target as the press.
      if (p.dragging) {
        if (auto* end = HandlerOn<IEndDragHandler>(p.dragTarget)) {
          end->OnEndDrag(data);
          HandlerRan();
        }
      } else if (p.clickTarget && HandlerFrom<IPointerClickHandler>(HitObject(input.position)).first == p.clickTarget) {
        if (auto* click = HandlerOn<IPointerClickHandler>(p.clickTarget)) {
          click->OnPointerClick(data);
          HandlerRan();
        }
      }
      // `p` refers to this entry, so it must not be used after this.
      S().pointers.erase(input.pointerId);
      // The mouse still hovers after its button is let go. A pointer with an id of 0 or more is
      // gone, so it hovers over nothing and the objects it was on hear an exit.
      HoverOver(input.pointerId, input.pointerId < 0 ? HitObject(input.position) : engine::Ref<engine::GameObject>(),
                data);
      break;
    }
    case Kind::Scroll: {
      // Needs no press: the nearest live scroll handler from the hit object upward takes it, so a
      // wheel over a list item scrolls the list.
      if (auto [object, scroll] = HandlerFrom<IScrollHandler>(HitObject(input.position)); scroll) {
        scroll->OnScroll(data, input.scroll);
        HandlerRan();
      }
      break;
    }
  }
}

}  // namespace ui

namespace {
// Clears presses, hovers and waiting input in the State phase, so that none of them act after a
// reset.
const base::GlobalReset kReset{base::ResetPhase::State, [] { ui::EventSystem::Reset(); }};
}  // namespace
