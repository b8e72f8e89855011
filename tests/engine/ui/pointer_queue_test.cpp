/*
 * Checks how input queued within one frame reaches UI handlers. A test queues pointer moves,
 * presses, releases or keys, steps the engine once, then compares the strings that logging
 * components wrote into one shared vector, so the order between objects counts too. Consecutive
 * moves collapse to each pointer's last one, while the other inputs keep their turn. The last test
 * goes round the queue and asks the raycast which object lies under a point.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;
using Input = ui::EventSystem::PointerInput;
using Kind = ui::EventSystem::Kind;

namespace {

// Logs every pointer event it hears as "name event pointer"; drags also log where they are.
class PointerLog : public engine::Component,
                   public ui::IPointerEnterHandler,
                   public ui::IPointerExitHandler,
                   public ui::IPointerDownHandler,
                   public ui::IPointerUpHandler,
                   public ui::IPointerClickHandler,
                   public ui::IBeginDragHandler,
                   public ui::IDragHandler,
                   public ui::IEndDragHandler {
 public:
  // Borrowed and dereferenced without a check, so it must be set before the first event. The
  // fixture points all its logs at one vector.
  std::vector<std::string>* log = nullptr;
  std::function<void()> onDown;

  void OnPointerEnter(const ui::PointerEventData& d) override { Add("enter", d); }
  void OnPointerExit(const ui::PointerEventData& d) override { Add("exit", d); }
  void OnPointerDown(const ui::PointerEventData& d) override {
    Add("down", d);
    // Runs after the entry is logged, so the effects of the hook can only show behind this press.
    // Calling an empty std::function would throw.
    if (onDown) onDown();
  }
  void OnPointerUp(const ui::PointerEventData& d) override { Add("up", d); }
  void OnPointerClick(const ui::PointerEventData& d) override { Add("click", d); }
  void OnBeginDrag(const ui::PointerEventData& d) override { Add("begin", d); }
  void OnDrag(const ui::PointerEventData& d) override {
    Add("drag", d);
    // Extends the entry Add has just pushed, so nothing may log in between. The cast cuts off any
    // fraction.
    log->back() += " " + std::to_string(static_cast<int>(d.position.x));
  }
  void OnEndDrag(const ui::PointerEventData& d) override { Add("end", d); }

 private:
  void Add(const char* event, const ui::PointerEventData& d) {
    log->push_back(Owner()->Name() + " " + event + " " + std::to_string(d.pointerId));
  }
};

class KeyLog : public engine::Component, public ui::IKeyHandler {
 public:
  std::vector<std::string>* log = nullptr;
  void OnKey(const std::string& character) override { log->push_back("key " + character); }
};

// Three 200 wide targets side by side along the middle of the canvas, then a free spot.
constexpr float kA = 240, kB = 540, kC = 840, kOff = 1040;

ui::Vec2 At(float x) { return {x, 960}; }

// One scripted input. Once key is set, QueueInOneFrame reads nothing else, so kind, pointer and x
// matter for pointer input alone.
struct Queued {
  Kind kind;
  int pointer;
  float x;
  const char* key = nullptr;  // a typed key instead of pointer input
};

Queued Move(int pointer, float x) { return {Kind::Move, pointer, x}; }
Queued Down(int pointer, float x) { return {Kind::Down, pointer, x}; }
Queued Up(int pointer, float x) { return {Kind::Up, pointer, x}; }
Queued Key(const char* character) { return {Kind::Move, 0, 0, character}; }

class PointerQueue : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = ui::CreateCanvas("Canvas");
    canvas_->AddComponent<KeyLog>()->log = &log_;
    // Only the first element needs to spell std::pair, the others take its type. The targets cover
    // x 140 to 340, 440 to 640 and 740 to 940.
    for (auto [name, x] : {std::pair{"A", kA}, {"B", kB}, {"C", kC}}) {
      auto target = ui::CreateUiObject(name, canvas_);
      ui::RectOf(target)->Place({0, 0}, {200, 100}, At(x));
      target->AddComponent<ui::Image>();
      target->AddComponent<PointerLog>()->log = &log_;
    }
  }

  void QueueInOneFrame(const std::vector<Queued>& inputs) {
    for (const auto& in : inputs) {
      if (in.key)
        ui::EventSystem::QueueKey({in.key});
      else
        ui::EventSystem::Queue(Input{in.kind, in.pointer, 0, At(in.x), 0});
    }
    engine::Engine::Step();
  }

  Ref<GameObject> canvas_;
  std::vector<std::string> log_;
};

TEST_F(PointerQueue, MovesInAFrameMergeToTheLastButPressesReleasesAndKeysLandWhereAndWhenTheyCame) {
  struct Case {
    const char* name;
    std::vector<Queued> inputs;
    std::vector<std::string> log;
  };
  // In move-press-move-release the moves to 1040 and 540 become one at 540: A gets a single drag,
  // and the release over B ends it without a click. With two fingers each keeps its own last move,
  // 840 for finger 0 and 240 for finger 1, although they alternate in the queue. A key splits a
  // run of moves, so A is entered before the key and B after it.
  const std::vector<Case> cases = {
      {"move-move-press",
       {Move(-1, kA), Move(-1, kB), Down(-1, kB), Up(-1, kB)},
       {"B enter -1", "B down -1", "B up -1", "B click -1"}},
      {"a press away from the last move",
       {Move(-1, kA), Move(-1, kB), Down(-1, kC), Up(-1, kC)},
       {"B enter -1", "B exit -1", "C enter -1", "C down -1", "C up -1", "C click -1"}},
      {"move-press-move-release",
       {Move(-1, kA), Down(-1, kA), Move(-1, kOff), Move(-1, kB), Up(-1, kB)},
       {"A enter -1", "A down -1", "A exit -1", "B enter -1", "A begin -1", "A drag -1 540", "A up -1", "A end -1"}},
      {"a click between moves",
       {Move(-1, kA), Down(-1, kB), Up(-1, kB), Move(-1, kOff), Move(-1, kC)},
       {"A enter -1", "A exit -1", "B enter -1", "B down -1", "B up -1", "B click -1", "B exit -1", "C enter -1"}},
      {"drag across targets",
       {Down(0, kA), Move(0, kB), Move(0, kOff), Move(0, kC), Up(0, kC)},
       {"A enter 0", "A down 0", "A exit 0", "C enter 0", "A begin 0", "A drag 0 840", "A up 0", "A end 0",
        "C exit 0"}},
      {"two fingers' moves interleaved",
       {Down(0, kA), Down(1, kC), Move(0, kB), Move(1, kB), Move(0, kC), Move(1, kA), Up(0, kC), Up(1, kA)},
       {"A enter 0", "A down 0", "C enter 1", "C down 1", "A exit 0", "C enter 0", "A begin 0", "A drag 0 840",
        "C exit 1", "A enter 1", "C begin 1", "C drag 1 240", "A up 0", "A end 0", "C exit 0", "C up 1", "C end 1",
        "A exit 1"}},
      {"a move then a key", {Move(-1, kA), Key("a"), Move(-1, kB)}, {"A enter -1", "key a", "A exit -1", "B enter -1"}},
      {"moves then a key", {Move(-1, kA), Move(-1, kB), Key("a")}, {"B enter -1", "key a"}},
  };
  // All cases share one fixture, so each must leave the mouse over nothing and the log empty, or
  // the next would begin with a stray exit.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QueueInOneFrame(c.inputs);
    EXPECT_EQ(log_, c.log);
    log_.clear();
    QueueInOneFrame({Move(-1, kOff)});  // the mouse leaves whatever it hovers
    log_.clear();
  }
}

// Frame one ends on A, so its detour to the free spot leaves no exit and second enter. Frame two
// never touches B, frame three turns two equal moves into one change from C to A, and frame four
// leaves A.
TEST_F(PointerQueue, MovesMergeOnlyWithinTheirFrame) {
  QueueInOneFrame({Move(-1, kA), Move(-1, kOff), Move(-1, kA)});
  QueueInOneFrame({Move(-1, kB), Move(-1, kC)});
  QueueInOneFrame({Move(-1, kA), Move(-1, kA)});
  QueueInOneFrame({Move(-1, kOff)});
  EXPECT_THAT(log_, ElementsAre("A enter -1", "A exit -1", "C enter -1", "C exit -1", "A enter -1", "A exit -1"));
}

TEST_F(PointerQueue, LaterInputOfTheFrameHitsWhatAHandlerMovedOrHid) {
  // A's press moves B into the empty spot and hides C.
  auto b = canvas_->Find("B");
  auto c = canvas_->Find("C");
  canvas_->Find("A")->GetComponent<PointerLog>()->onDown = [b, c] {
    ui::RectOf(b)->anchoredPosition = {kB, 300};
    c->SetActive(false);
  };
  // All three presses are queued before the hook runs. Finger 1 aims at a spot that is empty until
  // A's press is handled and finger 2 at C, hidden by then, so the log proves that each press is
  // hit-tested at its own turn.
  ui::EventSystem::Queue(Input{Kind::Down, 0, 0, At(kA), 0});
  ui::EventSystem::Queue(Input{Kind::Down, 1, 0, {kB, 300}, 0});
  ui::EventSystem::Queue(Input{Kind::Down, 2, 0, At(kC), 0});
  engine::Engine::Step();
  EXPECT_THAT(log_, ElementsAre("A enter 0", "A down 0", "B enter 1", "B down 1"));
}

TEST_F(PointerQueue, RaycastFindsTheTopTargetThroughTransformsAndMasks) {
  auto rotated = ui::CreateUiObject("Rotated", canvas_);  // 400 x 60 turned upright
  // Upright, the box spans x 270 to 330 and y 1300 to 1700. It holds {300, 1680} but not {420,
  // 1500}, which the unturned box would contain.
  ui::RectOf(rotated)->Place({0, 0}, {400, 60}, {300, 1500});
  ui::RectOf(rotated)->rotationZ = 90;
  rotated->AddComponent<ui::Image>();

  auto window = ui::CreateUiObject("Window", canvas_);  // clips a large child to 200 x 200
  ui::RectOf(window)->Place({0, 0}, {200, 200}, {800, 1500});
  window->AddComponent<ui::RectMask>();
  auto inner = ui::CreateUiObject("Inner", window);  // a smaller mask inside it
  // Centred on the window's right edge, this mask spans x 850 to 950 and y 1300 to 1700. The
  // window spans 700 to 900 and 1400 to 1600, so both together leave x 850 to 900 and y 1400 to
  // 1600.
  ui::RectOf(inner)->Place({1, 0.5f}, {100, 400});
  inner->AddComponent<ui::RectMask>();
  auto content = ui::CreateUiObject("Content", inner);
  ui::RectOf(content)->Stretch(0, 0, 0, 0);
  // Large enough to lie under all four points tested here, so a miss can only come from a mask.
  ui::RectOf(content)->sizeDelta = {600, 600};
  content->AddComponent<ui::Image>();

  auto shifted = ui::CreateUiObject("Shifted", canvas_);
  ui::RectOf(shifted)->Place({0, 0}, {200, 200}, {500, 500});
  auto bare = GameObject::Create("Bare", shifted);  // no rect transform: its child sits in the canvas
  auto placed = ui::CreateUiObject("Placed", bare);
  // This must stay a canvas position: the offset of Shifted, two levels up, may not be added.
  ui::RectOf(placed)->Place({0, 0}, {100, 100}, {100, 300});
  placed->AddComponent<ui::Image>();

  auto cover = ui::CreateUiObject("Cover", canvas_);  // drawn over A but lets hits through
  ui::RectOf(cover)->Place({0, 0}, {300, 300}, At(kA));
  cover->AddComponent<ui::Image>()->raycastTarget = false;
  // Hidden and Off overlap B and C, yet an inactive object and a disabled image must not take
  // their hits.
  auto hidden = ui::CreateUiObject("Hidden", canvas_);
  ui::RectOf(hidden)->Place({0, 0}, {300, 300}, At(kB));
  hidden->AddComponent<ui::Image>();
  hidden->SetActive(false);
  auto off = ui::CreateUiObject("Off", canvas_);
  ui::RectOf(off)->Place({0, 0}, {300, 300}, At(kC));
  off->AddComponent<ui::Image>()->SetEnabled(false);

  const std::pair<ui::Vec2, const char*> cases[] = {
      {{300, 1680}, "Rotated"}, {{420, 1500}, ""},  // upright, not across
      {{880, 1500}, "Content"}, {{780, 1500}, ""},  // inside both masks; in the window, left of the inner one
      {{880, 1640}, ""},        {{880, 1380}, ""},  // in the inner mask's column, outside the window
      {{100, 300}, "Placed"},   {At(kA), "A"},     {At(kB), "B"}, {At(kC), "C"},
  };
  for (const auto& [point, name] : cases) {
    auto hit = ui::EventSystem::Raycast(point);
    EXPECT_EQ(hit ? hit->Owner()->Name() : "", name) << point.x << ", " << point.y;
  }
}

}  // namespace
