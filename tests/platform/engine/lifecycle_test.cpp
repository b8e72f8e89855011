/*
 * Checks when and in which order the engine calls component hooks as objects are created, switched
 * on and off, moved and destroyed. Recorder components append entries such as "a:Awake" to a
 * journal that the test owns, and Engine::Step runs one frame. Comparing the whole journal catches
 * missing and extra calls as well as a wrong order.
 */
#include <gmock/gmock.h>

#include "platform/engine/awake_batch.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "support/engine_fixture.h"
#include "support/recorder.h"

using engine::Engine;
using engine::GameObject;
using ::testing::ElementsAre;

using Lifecycle = EngineFixture;

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesFirstUpdate) {
  std::vector<std::string> journal;
  auto object = GameObject::Create("a");
  object->AddComponent<Recorder>(&journal, "a");
  // Awake and OnEnable run inside AddComponent. Start waits for the first Step, and the second
  // Step adds only an Update.
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));
  Engine::Step();
  Engine::Step();
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnlyWhenActivated) {
  std::vector<std::string> journal;
  auto object = GameObject::Create("a");
  // Must come before AddComponent; on an active object Awake would run at once.
  object->SetActive(false);
  object->AddComponent<Recorder>(&journal, "a");
  Engine::Step();
  EXPECT_TRUE(journal.empty());
  object->SetActive(true);
  // Switched off again before any Step, so neither Start nor Update appears.
  object->SetActive(false);
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable"));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndEveryHandleSeesItGone) {
  std::vector<std::string> journal;
  auto parent = GameObject::Create("parent");
  auto child = GameObject::Create("child", parent);
  auto recorder = child->AddComponent<Recorder>(&journal, "child");
  // A handle to the base type has to notice the destruction just like the handle it was made from.
  engine::Ref<engine::Component> asBase = recorder;

  // Only the parent is named; the child and its component go with it when the frame ends.
  engine::Destroy(parent);
  EXPECT_TRUE(parent.Alive()) << "destruction waits for the end of the frame";
  Engine::Step();
  EXPECT_FALSE(parent.Alive());
  EXPECT_FALSE(child.Alive());
  EXPECT_FALSE(recorder.Alive());
  EXPECT_FALSE(asBase.Alive());
  EXPECT_EQ(recorder.Get(), nullptr);
  // The frame still ran the component's hooks before it was destroyed.
  EXPECT_THAT(journal, ElementsAre("child:Awake", "child:OnEnable", "child:Start", "child:Update", "child:OnDisable",
                                   "child:OnDestroy"));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObjectAndItsOtherComponents) {
  std::vector<std::string> journal;
  auto object = GameObject::Create("a");
  auto first = object->AddComponent<Recorder>(&journal, "first");
  auto second = object->AddComponent<Recorder>(&journal, "second");
  engine::Destroy(engine::Ref<engine::Component>(first));
  Engine::Step();
  EXPECT_FALSE(first.Alive());
  EXPECT_TRUE(second.Alive());
  EXPECT_TRUE(object.Alive());
  // The lookup has to pass over the destroyed first Recorder and find the second.
  EXPECT_EQ(object->GetComponent<Recorder>(), second);
}

TEST_F(Lifecycle, AwakeBatchHoldsHooksUntilEveryObjectExists) {
  std::vector<std::string> journal;
  {
    // Hooks are held back while the batch lives and run when it goes out of scope. Each object
    // gets its Awake and OnEnable together, a before b.
    engine::AwakeBatch batch;
    auto a = GameObject::Create("a");
    a->AddComponent<Recorder>(&journal, "a");
    auto b = GameObject::Create("b", a);
    b->AddComponent<Recorder>(&journal, "b");
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"));
}

TEST_F(Lifecycle, PathsFindChildrenAndPauseReachesLiveComponents) {
  std::vector<std::string> journal;
  auto root = GameObject::Create("Canvas");
  auto panel = GameObject::Create("Panel", root);
  auto button = GameObject::Create("OkButton", panel);
  button->AddComponent<Recorder>(&journal, "ok");
  // The search starts below the object, so the path leaves out "Canvas", while Path() includes it.
  // A miss gives a dead handle.
  EXPECT_EQ(root->Find("Panel/OkButton"), button);
  EXPECT_FALSE(root->Find("Panel/Missing").Alive());
  EXPECT_EQ(button->Path(), "Canvas/Panel/OkButton");
  journal.clear();
  // No Step has run, so the component is awake but not started, and it still gets both calls.
  Engine::SetApplicationPause(true);
  Engine::SetApplicationPause(false);
  EXPECT_THAT(journal, ElementsAre("ok:Pause", "ok:Resume"));
}

TEST_F(Lifecycle, ReparentedObjectsStayInTheirScene) {
  auto root = GameObject::Create("root");
  auto child = GameObject::Create("child", root);
  auto other = GameObject::Create("other");
  // An empty parent detaches the child without destroying it.
  child->SetParent({});
  ASSERT_TRUE(child.Alive());
  EXPECT_FALSE(child->Parent().Alive());
  EXPECT_EQ(root->Children().size(), 0u);
  child->SetParent(other);
  EXPECT_EQ(other->Find("child"), child);
  // other is already the parent of child at this point. The refusal leaves other without a parent.
  other->SetParent(child);  // a cycle is refused
  EXPECT_FALSE(other->Parent().Alive());
  engine::Engine::Step();
  EXPECT_TRUE(child.Alive());
}

namespace {

// Has no Update of its own; only its Start is seen.
class StartOnly : public engine::Component {
 public:
  explicit StartOnly(std::vector<std::string>* journal) : journal_(journal) {}

 protected:
  void Start() override { journal_->push_back("idle:Start"); }

 private:
  // Borrowed from the test, so the vector has to outlive the component.
  std::vector<std::string>* journal_;
};

}  // namespace

TEST_F(Lifecycle, ReenabledComponentsKeepTheOrderTheyWereAddedIn) {
  std::vector<std::string> journal;
  auto a = GameObject::Create("a")->AddComponent<Recorder>(&journal, "a");
  auto b = GameObject::Create("b")->AddComponent<Recorder>(&journal, "b");
  GameObject::Create("idle")->AddComponent<StartOnly>(&journal);
  auto c = GameObject::Create("c")->AddComponent<Recorder>(&journal, "c");
  // Disabled before its first frame: OnDisable runs at once, and Start is put off until b is
  // enabled again.
  b->SetEnabled(false);
  Engine::Step();
  // Every Start of a frame comes before the first Update.
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable",
                                   "b:OnDisable", "a:Start", "idle:Start", "c:Start", "a:Update", "c:Update"));
  journal.clear();
  // Switching a off and on must not move it behind c, and it gets no second Start. The late Start
  // of b still runs before the frame's updates.
  a->SetEnabled(false);
  a->SetEnabled(true);
  b->SetEnabled(true);
  Engine::Step();
  EXPECT_THAT(journal,
              ElementsAre("a:OnDisable", "a:OnEnable", "b:OnEnable", "b:Start", "a:Update", "b:Update", "c:Update"));
}
