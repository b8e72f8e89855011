/*
 * Tests the version check at launch from end to end. Each test writes UPDATEINFO rows into the
 * database with the admin tool, boots the game, waits for the answer and then reads the popups,
 * the log and the links that were opened. Rows and any forced failure must be in place before the
 * boot, because that is when the check fetches. The fixture keeps the recorded links, while the
 * helpers that read popups and log lines look at the running engine.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "base/text/number_text.h"
#include "cloud/version/version_check_core.h"
#include "engine/ui/driver.h"
#include "frame/popup/popup_message.h"
#include "home/start/start_manager.h"
#include "platform/backend/settings.h"
#include "platform/device/device.h"
#include "platform/mobile_backend/mobile_backend.h"
#include "support/boot_fixture.h"
#include "support/sent_events.h"
#include "tools/backend_admin/admin_command.h"

namespace {

constexpr const char* kUpdateText = "新しいバージョンがリリースされました。\nバージョンアップをおこなってください";
constexpr const char* kFetchFailed = "データの読み込みに失敗しました";
constexpr const char* kStorePage = "https://store.example/apps/lexiquor";

// Dereferences the parsed value directly, so the app's own version text has to be one that
// ParseVersion accepts.
float AppVersion() { return *UpdateInfo::ParseVersion(platform::device::AppVersion()); }
std::string VersionText(float version) { return base::text::FormatDouble(version, 7); }

// The game booted into "Start" with the operator's UPDATEINFO rows, and the phone's link opener
// recorded.
class VersionCheck : public BootFixture {
 protected:
  // The base fixture is set up first; the recorder is then put in place before a test boots the
  // game.
  void SetUp() override {
    BootFixture::SetUp();
    RecordOpenedLinks();
  }

  void RecordOpenedLinks() {
    platform::device::SetStoreUrl(kStorePage);
    // Returning true reports the link as opened, while the address only lands in opened_. The
    // lambda holds this fixture's pointer, so it must not be called after the fixture is gone.
    platform::device::SetUrlOpenerForTests([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }

  // Authors one row with the operator's tool: `row-set UPDATEINFO new <field> <type> <value>...`.
  static void Author(std::vector<std::string> fields) {
    // The database path is read at each call, so a row goes into whichever database is set at that
    // moment. A test that switches databases must do so before it authors rows.
    std::vector<std::string> args = {"--db", platform::backend::DatabasePath().string(), "row-set", "UPDATEINFO",
                                     "new"};
    args.insert(args.end(), fields.begin(), fields.end());
    std::ostringstream out, err;
    // A failed assertion here leaves only this helper; the calling test runs on with the failure
    // recorded.
    ASSERT_EQ(backend_admin::RunAdminCommand(args, out, err), 0) << err.str();
  }
  static void AuthorAndroid(const std::string& type, const std::string& build, const std::string& link = "") {
    // The row also carries a store address different from kStorePage, so a game that opened this
    // field would be caught by the comparison of opened_.
    Author({"01_DEVICETYPE", "text", "Android", "02_BUILDNUMBER", type, build, "03_STORELINK", "text", link,
            "04_STOREURL", "text", "https://elsewhere.example/url"});
  }

  // Launches and lets the check's answer arrive and its popups open.
  void BootAndCheck() {
    Boot();
    Settle();
  }
  static void Settle() {
    // The flush comes first so that the answer is there when the half second of frames runs, in
    // which the popups open.
    EXPECT_TRUE(platform::mobile_backend::Client().Flush());
    engine::Engine::StepSeconds(0.5);
  }

  // The message popups on screen, oldest first.
  static std::vector<engine::Ref<PopupMessage>> Popups() {
    std::vector<engine::Ref<PopupMessage>> popups;
    // Finds popups only on root objects. The order of this walk matters to PressOk, which takes
    // the last entry as the newest.
    for (const auto& scene : engine::SceneManager::LoadedScenes())
      for (const auto& root : scene->RootObjects())
        if (auto popup = root->GetComponent<PopupMessage>()) popups.push_back(popup);
    return popups;
  }
  static std::vector<std::string> PopupTexts() {
    std::vector<std::string> texts;
    for (const auto& popup : Popups()) texts.push_back(popup->_text->text);
    return texts;
  }
  // Taps OK on the newest popup and lets it close.
  static void PressOk() {
    auto popups = Popups();
    ASSERT_FALSE(popups.empty());
    // Presses the button object of this very popup rather than a path, since several popups with
    // the same name can be open at once.
    ASSERT_TRUE(ui::driver::Press(popups.back()->_btnOk->Owner()));
    engine::Engine::StepSeconds(0.5);
  }

  // Counts entries whose whole text and level both match; LoggedStartingWith is the one for lines
  // with a varying end.
  static int Logged(const std::string& text, base::log::Level level = base::log::Level::Info) {
    int count = 0;
    for (const auto& entry : base::log::Entries())
      if (entry.text == text && entry.level == level) ++count;
    return count;
  }
  static int LoggedStartingWith(const std::string& text, base::log::Level level) {
    int count = 0;
    for (const auto& entry : base::log::Entries())
      if (entry.text.rfind(text, 0) == 0 && entry.level == level) ++count;
    return count;
  }

  std::vector<std::string> opened_;
};

}  // namespace

TEST_F(VersionCheck, OnlyABuildNewerThanTheAppShowsTheUpdatePopup) {
  const float app = AppVersion();
  // The cases cover the three field types a build number may have and the border of the
  // comparison: an equal build, as text or as double, must not open the popup. For an app at 1.5,
  // the rows would hold 1.6, 1.51, 2, 1.5, 1.5 and 1.4, and only the first three are newer.
  const struct {
    const char* name;
    std::string type;
    std::string build;
    bool popup;
  } cases[] = {
      {"newer double", "double", VersionText(app + 0.1f), true},
      {"newer text", "text", VersionText(app + 0.01f), true},
      {"newer int", "int", base::text::FormatInt(static_cast<long long>(app) + 1), true},
      {"equal text", "text", platform::device::AppVersion(), false},
      {"equal double", "double", platform::device::AppVersion(), false},
      {"older", "double", VersionText(app - 0.1f), false},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartGame();
    // Each case gets a database of its own, case0.sqlite3, case1.sqlite3 and so on, so rows of
    // earlier cases cannot add popups or log lines.
    platform::backend::SetDatabasePath(scratch_.path() / ("case" + std::to_string(run++) + ".sqlite3"));
    RecordOpenedLinks();
    AuthorAndroid(c.type, c.build, "https://play.example/details?id=lexiquor");
    BootAndCheck();
    // Both lines are expected in every case, which shows that an equal or older row was fetched
    // and compared too, not skipped.
    EXPECT_EQ(Logged("取得成功"), 1);
    EXPECT_EQ(Logged("CHECK VERSION"), 1);
    EXPECT_EQ(PopupTexts(), c.popup ? std::vector<std::string>{kUpdateText} : std::vector<std::string>{});
    EXPECT_EQ(Logged("OpenStore"), c.popup ? 1 : 0);
  }
}

TEST_F(VersionCheck, AMalformedRowIsSkippedWithAWarningAndTheGoodRowsAreStillChecked) {
  // Of the six rows below, three have no usable number: "1.2.3", "soon" and the one without the
  // field. The iOS row and the lower-case "android" row do have one, so they give no warning, but
  // they are not compared either.
  const std::string newer = VersionText(AppVersion() + 1);
  AuthorAndroid("text", "1.2.3");
  Author({"01_DEVICETYPE", "text", "iOS", "02_BUILDNUMBER", "text", "soon"});
  AuthorAndroid("double", newer, "https://play.example/details?id=lexiquor");
  Author({"01_DEVICETYPE", "text", "Android"});
  Author({"01_DEVICETYPE", "text", "iOS", "02_BUILDNUMBER", "double", newer});
  Author({"01_DEVICETYPE", "text", "android", "02_BUILDNUMBER", "double", newer});
  BootAndCheck();

  EXPECT_EQ(
      LoggedStartingWith("[VersionCheck] 02_BUILDNUMBER が数でない行を読み飛ばします: ", base::log::Level::Warning), 3);
  EXPECT_EQ(Logged("CHECK VERSION"), 1) << "only the exact \"Android\" row with a number is compared";
  EXPECT_EQ(PopupTexts(), std::vector<std::string>{kUpdateText});
}

TEST_F(VersionCheck, TheStoreOpenerOpensTheConfiguredPageAndNeverALinkFromARow) {
  // Both rows are newer, so both open a popup; they differ only in the link.
  const std::string newer = VersionText(AppVersion() + 1);
  AuthorAndroid("double", newer, "https://phishing.example/update");
  AuthorAndroid("double", newer, "");
  BootAndCheck();
  ASSERT_EQ(PopupTexts(), (std::vector<std::string>{kUpdateText, kUpdateText})) << "one popup per newer row";
  EXPECT_EQ(Logged("OpenStore"), 1);
  EXPECT_EQ(Logged("NotOpenStore"), 1);

  // The newest popup belongs to the row without a link: its OK only closes it.
  ASSERT_NO_FATAL_FAILURE(PressOk());
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(Logged("ストアを開きます"), 0);
  ASSERT_NO_FATAL_FAILURE(PressOk());
  // The older popup's OK opens kStorePage, although its row names another address.
  EXPECT_EQ(opened_, std::vector<std::string>{kStorePage});
  EXPECT_EQ(Logged("ストアを開きます"), 1);
  EXPECT_TRUE(Popups().empty());

  // The game goes on as usual.
  ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
  EXPECT_TRUE(StepUntilScene("Home"));
}

TEST_F(VersionCheck, AFetchErrorShowsTheMessageAndItsOkReloadsStartDirectlyWithoutCheckingAgain) {
  AuthorAndroid("double", VersionText(AppVersion() + 1), "https://play.example/details?id=lexiquor");
  // The failure is set after the row is written and stays in force for the rest of the test, also
  // while Start is loaded again.
  platform::mobile_backend::Client().SetFailure("ServiceUnavailable");
  BootAndCheck();
  ASSERT_EQ(PopupTexts(), std::vector<std::string>{kFetchFailed});
  EXPECT_EQ(Logged("取得成功"), 0);
  // This reference is kept across the reload: once the old scene is destroyed it is no longer
  // alive, which tells a real reload from a scene that merely stayed.
  const auto firstBoot = engine::FindObjectOfType<StartManager>();
  // Event count and visited scenes are noted before OK, so the comparison afterwards shows that
  // the reload left both alone.
  const int viewScenes = EventCount("ViewScene", "Start");
  const auto viewed = SVC::PlayerData()->Main->ViewScenes;

  ASSERT_NO_FATAL_FAILURE(PressOk());
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Start");
  EXPECT_FALSE(firstBoot.Alive()) << "the scene was loaded again";
  EXPECT_TRUE(engine::FindObjectOfType<StartManager>().Alive());
  EXPECT_EQ(EventCount("ViewScene", "Start"), viewScenes) << "not through the scene service";
  EXPECT_EQ(SVC::PlayerData()->Main->ViewScenes, viewed);

  // The back-end still fails: a second check would show the message again.
  Settle();
  engine::Engine::StepSeconds(2);
  EXPECT_TRUE(Popups().empty());
  // The log is not cleared in between, so a count of one covers both loads of Start: the first
  // check failed once and no second one ran.
  EXPECT_EQ(LoggedStartingWith("[VersionCheck] ServiceUnavailable", base::log::Level::Warning), 1);
  int checkers = 0;
  for (const auto& scene : engine::SceneManager::LoadedScenes())
    for (const auto& root : scene->RootObjects())
      if (root->GetComponent<VersionCheckCore>()) ++checkers;
  EXPECT_EQ(checkers, 1) << "the reloaded scene's copy removed itself";
  ASSERT_TRUE(ui::driver::Press("Canvas/StartButton"));
  EXPECT_TRUE(StepUntilScene("Home"));
}
