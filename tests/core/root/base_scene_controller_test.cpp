/*
 * Checks the order in which a scene controller's own setup and its OnLoadData run. Creating the
 * controller reads the player record and asks for the master data; OnLoadData follows in a later
 * frame when the data has yet to load, but inside the base Awake when it is there already.
 * ModeController writes each step to the journal, and the tests compare the entries.
 */
#include "core/root/base_scene_controller.h"

#include <gmock/gmock.h>

#include "core/master/game_master.h"
#include "core/services/master_data_service.h"
#include "core/services/player_data_service.h"
#include "engine/scene.h"
#include "platform/save/save_file.h"
#include "support/core_fixture.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

std::vector<std::string>* g_journal = nullptr;

class ModeController : public BaseSceneController {
 public:
  static inline engine::Ref<ModeController> main;

 protected:
  void Awake() override {
    BaseSceneController::Awake();
    g_journal->push_back("main set");
    // Set only after the base Awake returns, so an OnLoadData run from within it finds no live
    // `main`.
    main = engine::RefTo(this);
  }
  void OnLoadData() override {
    BaseSceneController::OnLoadData();
    g_journal->push_back(main.Alive() ? "OnLoadData with main" : "OnLoadData before main");
    g_journal->push_back("questions " + std::to_string(SVC::MasterData()->MasterData->QuestionList.size()));
  }
};

class BaseController : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    g_journal = &journal;
  }
  void TearDown() override {
    CoreFixture::TearDown();
    g_journal = nullptr;
  }
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(BaseController, WaitsForTheMasterDataWhenItIsNotLoaded) {
  // Without a stored record IsInited would stay false after the read.
  platform::save::SaveString("player_data", PlayerDataEntity().ToString());
  GameObject::Create("controller")->AddComponent<ModeController>();
  EXPECT_TRUE(SVC::PlayerData()->Main->IsInited) << "the record is read at creation";
  EXPECT_THAT(journal, ElementsAre("main set"));
  engine::Engine::Step();
  ASSERT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[1], "OnLoadData with main");
}

TEST_F(BaseController, RunsOnLoadDataInsideCreationWhenTheMasterDataIsLoaded) {
  SVC::MasterData()->LoadMasterDataAsyncIfNeeded(nullptr);
  engine::Engine::Step();
  ASSERT_TRUE(SVC::MasterData()->IsInitedMasterData());
  GameObject::Create("controller")->AddComponent<ModeController>();
  ASSERT_EQ(journal.size(), 3u);
  // `main` is static and outlives each test, so this also needs the controller of an earlier test
  // to be dead by now.
  EXPECT_EQ(journal[0], "OnLoadData before main");
  EXPECT_EQ(journal[2], "main set");
}

TEST_F(BaseController, ControllerWhoseSceneWasLeftBeforeTheDataArrivedIsLeftAlone) {
  engine::SceneManager::Register("Other", [] {});
  engine::SceneManager::LoadSceneAsync("Other");  // completes first in the next frame
  auto object = GameObject::Create("controller");
  object->AddComponent<ModeController>();
  engine::Engine::Step();
  EXPECT_FALSE(object.Alive());
  EXPECT_THAT(journal, ElementsAre("main set"));
  EXPECT_TRUE(SVC::MasterData()->IsInitedMasterData());
}
