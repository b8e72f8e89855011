/*
 * Checks the life of objects and components: which hooks run, in what order and at what moment, as
 * objects are activated, disabled, moved to other parents and destroyed. Recorder components write
 * their hooks to a journal as name and hook, and the tests compare it, often after clearing what
 * the setup wrote. Awake and OnEnable come as soon as a component is added to an active object,
 * while Start and Update wait for a frame and destruction waits for the end of one.
 */
#include <gmock/gmock.h>

#include "engine/awake_batch.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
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
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));
  Engine::Step();
  Engine::Step();
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update"));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnlyWhenActivated) {
  std::vector<std::string> journal;
  auto object = GameObject::Create("a");
  object->SetActive(false);
  object->AddComponent<Recorder>(&journal, "a");
  Engine::Step();
  EXPECT_TRUE(journal.empty());
  object->SetActive(true);
  // Both changes are reported on the spot. There is no Start, since no frame ran while the object
  // was active.
  object->SetActive(false);
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "a:OnDisable"));
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndEveryHandleSeesItGone) {
  std::vector<std::string> journal;
  auto parent = GameObject::Create("parent");
  auto child = GameObject::Create("child", parent);
  auto recorder = child->AddComponent<Recorder>(&journal, "child");
  // A second handle, typed as the base class, to the same component; it must see the destruction
  // as well.
  engine::Ref<engine::Component> asBase = recorder;

  // Only the parent is named, but its child and the child's component go with it.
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
  // The search by type must now pass over the destroyed component and give the one added after it.
  EXPECT_EQ(object->GetComponent<Recorder>(), second);
}

TEST_F(Lifecycle, AwakeBatchHoldsHooksUntilEveryObjectExists) {
  std::vector<std::string> journal;
  {
    // While the batch is in scope the hooks are held back. They run when it ends, object by
    // object: Awake and OnEnable of the parent, then those of the child.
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
  // The path searched is relative to the object asked, so it leaves out Canvas, whereas Path below
  // begins at the root.
  EXPECT_EQ(root->Find("Panel/OkButton"), button);
  // A path that leads nowhere gives a handle that is not alive.
  EXPECT_FALSE(root->Find("Panel/Missing").Alive());
  EXPECT_EQ(button->Path(), "Canvas/Panel/OkButton");
  journal.clear();
  Engine::SetApplicationPause(true);
  Engine::SetApplicationPause(false);
  EXPECT_THAT(journal, ElementsAre("ok:Pause", "ok:Resume"));
}

TEST_F(Lifecycle, ReparentedObjectsStayInTheirScene) {
  auto root = GameObject::Create("root");
  auto child = GameObject::Create("child", root);
  auto other = GameObject::Create("other");
  // An empty handle as the parent makes the object a root, and its old parent must drop it from
  // its children.
  child->SetParent({});
  ASSERT_TRUE(child.Alive());
  EXPECT_FALSE(child->Parent().Alive());
  EXPECT_EQ(root->Children().size(), 0u);
  child->SetParent(other);
  EXPECT_EQ(other->Find("child"), child);
  // The refused call changes nothing: other stays a root and keeps child below it.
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
  std::vector<std::string>* journal_;
};

}  // namespace

TEST_F(Lifecycle, ReenabledComponentsKeepTheOrderTheyWereAddedIn) {
  std::vector<std::string> journal;
  auto a = GameObject::Create("a")->AddComponent<Recorder>(&journal, "a");
  auto b = GameObject::Create("b")->AddComponent<Recorder>(&journal, "b");
  // Stands between b and c but has no Update, so the order of those that do must hold across the
  // gap.
  GameObject::Create("idle")->AddComponent<StartOnly>(&journal);
  auto c = GameObject::Create("c")->AddComponent<Recorder>(&journal, "c");
  // Disabled before its first frame, b has its Start held back; it comes only after b is enabled
  // again, in the second step.
  b->SetEnabled(false);
  Engine::Step();
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable",
                                   "b:OnDisable", "a:Start", "idle:Start", "c:Start", "a:Update", "c:Update"));
  journal.clear();
  // Going off and on again must not move a behind the others: updates still run a, b, c.
  a->SetEnabled(false);
  a->SetEnabled(true);
  b->SetEnabled(true);
  Engine::Step();
  EXPECT_THAT(journal,
              ElementsAre("a:OnDisable", "a:OnEnable", "b:OnEnable", "b:Start", "a:Update", "b:Update", "c:Update"));
}

namespace {

// Adds a row to the list as it is destroyed, as a list refilling itself would.
class Refill : public engine::Component {
 public:
  explicit Refill(engine::Ref<GameObject> list) : list_(std::move(list)) {}

 protected:
  // Adds to the list's children while the engine is in the middle of destroying some of them.
  void OnDestroy() override { GameObject::Create("added", list_); }

 private:
  engine::Ref<GameObject> list_;
};

std::vector<std::string> Names(const std::vector<engine::Ref<GameObject>>& objects) {
  std::vector<std::string> names;
  // Reads through each handle, so the objects have to be alive.
  for (const auto& o : objects) names.push_back(o->Name());
  return names;
}

}  // namespace

TEST_F(Lifecycle, DestroyingSiblingsAmongSurvivorsKeepsTheSurvivorsOrderAndReleasesTheRest) {
  std::vector<std::string> journal;
  auto list = GameObject::Create("list");
  std::vector<engine::Ref<GameObject>> rows, roots;
  for (int i = 0; i < 6; ++i) {
    rows.push_back(GameObject::Create("r" + std::to_string(i), list));
    rows.back()->AddComponent<Recorder>(&journal, "r" + std::to_string(i));
    roots.push_back(GameObject::Create("root" + std::to_string(i)));
  }
  auto grandchild = GameObject::Create("g", rows[4]);
  grandchild->AddComponent<Recorder>(&journal, "g");
  // This row is destroyed last of the three, and its OnDestroy puts a new row into the same list.
  rows[2]->AddComponent<Refill>(list);
  // Gets Start and the first Update out of the way, so that clearing the journal leaves room for
  // the destruction alone.
  Engine::Step();
  journal.clear();

  // Destroyed in an order of their own, not the list's.
  for (int i : {4, 0, 2}) engine::Destroy(rows[i]);
  for (int i : {5, 1, 3}) engine::Destroy(roots[i]);
  Engine::Step();

  // The recorders still update in the frame that destroys them; without those entries only the
  // destruction hooks are left to compare.
  std::erase_if(journal, [](const std::string& hook) { return hook.ends_with(":Update"); });
  // Objects go in the order in which Destroy was called, 4, 0, 2, and the hooks of r4 come before
  // those of its child g.
  EXPECT_THAT(journal, ElementsAre("r4:OnDisable", "r4:OnDestroy", "g:OnDisable", "g:OnDestroy", "r0:OnDisable",
                                   "r0:OnDestroy", "r2:OnDisable", "r2:OnDestroy"));
  // Of r0 to r5, three are gone and the others have kept their order, with the row made during the
  // destruction behind them.
  EXPECT_THAT(Names(list->Children()), ElementsAre("r1", "r3", "r5", "added"));
  std::vector<std::string> rootNames;
  for (const auto& root : engine::SceneManager::LoadedScenes().front()->RootObjects())
    rootNames.push_back(root->Name());
  // The list was created first and so leads the roots; root1, root3 and root5 are gone.
  EXPECT_THAT(rootNames, ElementsAre("list", "root0", "root2", "root4"));
  // Nothing keeps a destroyed object once its frame is over.
  for (const auto& gone : {rows[0], rows[2], rows[4], grandchild, roots[1], roots[3], roots[5]})
    EXPECT_TRUE(gone.Weak().expired()) << gone.Weak().lock()->Name();
}
