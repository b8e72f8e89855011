/*
 * Drives the option popup on Home, and the popups reached from it, through simulated input and
 * checks the outcome in more than one place: the running game's record, the save as read back from
 * storage and, for deletions, the back-end's purse. The volume, name and mail tests share the
 * helpers of one fixture, while the deletion tests extend it with steps for their chain of
 * messages. Starting states are written with PlayerDataService before the boot, because the game
 * picks up its record from the save then. Restarts inside a test show what survived.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "cloud/migration/transferred_save.h"
#include "engine/ui/rect_transform.h"
#include "frame/sound/sound_manager.h"
#include "frame/widgets/url_escape.h"
#include "frame/widgets/widget_settings.h"
#include "platform/analytics/analytics.h"
#include "platform/backend/backend.h"
#include "platform/device/device.h"
#include "platform/save/save_file.h"
#include "player/player_core.h"
#include "player/playfab/playfab_core.h"
#include "player/playfab/playfab_login.h"
#include "support/home_fixture.h"
#include "support/server_purse.h"

using engine::Engine;
using ui::driver::Find;
using ui::driver::IsShown;
using ui::driver::Press;
using ui::driver::TextOf;

namespace {

// Both prefixes end in a slash, so a widget's name can be appended directly. They need wrapping in
// std::string first, because two C strings cannot be joined with +.
constexpr const char* kOption = "PopupOption/Panel/";
constexpr const char* kName = "PopupNameSetting/Panel/";

class Settings : public HomeFixture {
 protected:
  // A failed ASSERT returns from this helper alone, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  void OpenOption() {
    ASSERT_TRUE(Press("Canvas/OptionButton"));
    ASSERT_TRUE(StepUntilShown("PopupOption"));
  }
  // Drags the slider's handle to `t` (0 left end, 1 right end) of its track.
  static void DragSlider(const std::string& slider, float t) {
    // The target is computed from the track's bounds, so it does not depend on the layout. A track
    // at x 100 and 200 wide puts t = 0.75 at x 250, and t = -0.2 at x 60, which is left of the
    // track.
    const ui::Rect r = ui::RectOf(Find(std::string(kOption) + slider))->CanvasBounds();
    ASSERT_TRUE(ui::driver::Drag(std::string(kOption) + slider, {r.x + r.width * t, r.y + r.height / 2}));
    Engine::Step();
  }
  // Needs the option popup to be open, because the found object is used without a check.
  static float Slider(const std::string& slider) {
    return Find(std::string(kOption) + slider)->GetComponent<ui::Slider>()->Value();
  }
  // Loads through a service of its own, so the result is what was saved and not what the running
  // game holds in memory. The record is returned as a copy, since the service ends with the call.
  static PlayerDataEntity SavedRecord() {
    PlayerDataService saved;
    saved.LoadPlayerData();
    return *saved.Main;
  }
  // A missing button also gives false, so tests first wait until the popup is shown before they
  // read false as "disabled".
  static bool NameOkPressable() {
    auto ok = Find(std::string(kName) + "Ok");
    return ok && ok->GetComponent<ui::Button>()->interactable;
  }
  static std::string NameField() {
    return Find(std::string(kName) + "NameField")->GetComponent<ui::InputField>()->text;
  }
};

// Follows one volume through its stages: the sound manager changes during the drag, the record and
// the save stay at the old value, and the close button writes the new one. The final restart
// proves that the saved value is also used.
TEST_F(Settings, VolumesActAtOnceAndReachTheSaveOnlyThroughTheCloseButton) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  ASSERT_NO_FATAL_FAILURE(OpenOption());
  EXPECT_FLOAT_EQ(Slider("BgmSlider"), 1.0f);
  EXPECT_FLOAT_EQ(Slider("SeSlider"), 0.5f);

  // The drag ends beyond the left end, so the slider must stop at exactly 0. The other slider ends
  // inside its track, where the position decides the value, hence the tolerance of 0.01 below.
  ASSERT_NO_FATAL_FAILURE(DragSlider("BgmSlider", -0.2f));
  ASSERT_NO_FATAL_FAILURE(DragSlider("SeSlider", 0.75f));
  auto sound = SoundManager::Instance();
  EXPECT_FLOAT_EQ(sound->Volume().bgm, 0.0f);
  EXPECT_NEAR(sound->Volume().se, 0.75f, 0.01f);
  EXPECT_FLOAT_EQ(sound->BgmSource()->volume, 0.0f) << "the music is silent at once";
  EXPECT_FLOAT_EQ(Record().BGMVolume, 1.0f) << "the record keeps the old values while the popup is open";

  // A document opened and closed in between saves nothing.
  ASSERT_TRUE(Press(std::string(kOption) + "KiyakuButton"));
  ASSERT_TRUE(PressWhenShown("PopupKiyaku/Panel/Back"));
  Engine::Step();
  // Closing a document must not be mistaken for closing the option popup, which is the step that
  // saves.
  EXPECT_FLOAT_EQ(SavedRecord().BGMVolume, 1.0f);

  ASSERT_TRUE(Press(std::string(kOption) + "Close"));
  Engine::Step();
  EXPECT_FALSE(Find("PopupOption"));
  EXPECT_FLOAT_EQ(SavedRecord().BGMVolume, 0.0f);
  EXPECT_NEAR(SavedRecord().SEVolume, 0.75f, 0.01f);

  // The check after this restart reads the music source itself, as a correct save alone would not
  // show that the boot applies it.
  RestartGame();
  Boot();
  Engine::Step();
  EXPECT_FLOAT_EQ(SoundManager::Instance()->BgmSource()->volume, 0.0f) << "the next boot applies the saved volume";
}

// The counterpart of the test above: the game ends with the popup still open, so the 0.3 that was
// already audible is lost and the saved 1.0 comes back.
TEST_F(Settings, VolumesMovedWithoutClosingAreGoneAtTheNextBoot) {
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  ASSERT_NO_FATAL_FAILURE(OpenOption());
  ASSERT_NO_FATAL_FAILURE(DragSlider("BgmSlider", 0.3f));
  EXPECT_NEAR(SoundManager::Instance()->Volume().bgm, 0.3f, 0.01f);

  RestartGame();
  Boot();
  Engine::Step();
  EXPECT_FLOAT_EQ(SoundManager::Instance()->BgmSource()->volume, 1.0f);
}

// Runs typed texts through the field's filter and checks that OK follows the filtered text, not
// the typed one. A text made up of refused characters therefore leaves OK disabled.
TEST_F(Settings, TheNameFieldTakesOnlyNameCharactersAndOkNeedsAText) {
  ASSERT_NO_FATAL_FAILURE(WalkToHome());  // a player without a name is asked for one on Home
  ASSERT_TRUE(StepUntilShown("PopupNameSetting"));
  EXPECT_EQ(NameField(), "");
  EXPECT_FALSE(NameOkPressable()) << "a first name needs a character first";

  struct Typed {
    const char* typed;
    const char* kept;
  };
  // The bytes C2 85 and C2 9F are U+0085 and U+009F in UTF-8, the control characters above DEL. A
  // hex escape swallows the hex digits after it, so the letters behind the escapes here must stay
  // outside a to f. The twelve kana are cut to ten characters, which are thirty bytes, so the
  // limit counts characters.
  const Typed cases[] = {
      {"たろう", "たろう"},
      {"a,b", "ab"},                                         // the record's separator
      {"x\ty\nz\r", "xyz"},                                  // C0 controls
      {"p\x7Fq\xC2\x85r\xC2\x9F", "pqr"},                    // DEL and C1 controls
      {"，é、 ー", "，é、 ー"},                              // look-alikes and spaces are names
      {"あいうえおかきくけこさし", "あいうえおかきくけこ"},  // ten characters at most
      {",\t", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Typing has to replace the earlier content: the second case expects "ab", not the first
    // case's name followed by it.
    ASSERT_TRUE(ui::driver::Type(std::string(kName) + "NameField", c.typed));
    EXPECT_EQ(NameField(), c.kept);
    // The last case keeps nothing, so OK must also go back from enabled to disabled.
    EXPECT_EQ(NameOkPressable(), std::string(c.kept) != "");
  }
  // The comma is dropped on the way in, so the record and the save must both get the name without
  // it.
  ASSERT_TRUE(ui::driver::Type(std::string(kName) + "NameField", "はな,こ"));
  ASSERT_TRUE(Press(std::string(kName) + "Ok"));
  Engine::Step();
  EXPECT_FALSE(Find("PopupNameSetting"));
  EXPECT_EQ(Record().UserName, "はなこ");
  EXPECT_EQ(SavedRecord().UserName, "はなこ");
}

// The name is saved before the boot, so Home does not ask for one and the popup is reached through
// the option popup instead. Closing must then discard whatever was typed.
TEST_F(Settings, ASetNameIsShownAndClosingWithoutOkKeepsIt) {
  PlayerDataService saved;
  saved.Main->UserName = "はなこ";
  saved.SavePlayerData();
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  ASSERT_NO_FATAL_FAILURE(OpenOption());
  ASSERT_TRUE(Press(std::string(kOption) + "NameButton"));
  ASSERT_TRUE(StepUntilShown("PopupNameSetting"));
  EXPECT_EQ(NameField(), "はなこ");
  EXPECT_TRUE(NameOkPressable()) << "OK can be pressed at once";
  EXPECT_EQ(TextOf(std::string(kName) + "NameField"), "はなこ");

  ASSERT_TRUE(ui::driver::Type(std::string(kName) + "NameField", ""));
  EXPECT_FALSE(NameOkPressable()) << "clearing the field disables OK";
  // A valid name is left in the field before closing, so an unchanged record shows that Close
  // drops it and not that the filter refused it.
  ASSERT_TRUE(ui::driver::Type(std::string(kName) + "NameField", "じろう"));
  ASSERT_TRUE(Press(std::string(kName) + "Close"));
  Engine::Step();
  EXPECT_FALSE(Find("PopupNameSetting"));
  EXPECT_EQ(Record().UserName, "はなこ");
  EXPECT_EQ(SavedRecord().UserName, "はなこ");
}

// For each value of the address setting, checks that the contact mail and the policy document name
// the same address, and that the mail's body carries the full identity, which the option popup
// shows shortened.
TEST_F(Settings, TheContactMailAndTheDocumentsNameTheSetAddressAndTheMailCarriesTheWholeUserCode) {
  std::vector<std::string> opened;
  // Records the URL instead of opening a mail program, and returns true so that the game takes the
  // opening as successful.
  platform::device::SetUrlOpenerForTests([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ASSERT_NO_FATAL_FAILURE(BootToHome());
  const std::string identity = PlayFabLogin::GetOriginalUUID();
  const std::string fallback = WidgetSettings::kDefaultSupportMailAddress;
  // The last two settings would add mail headers, one through a line break and one through a query
  // part. For those the default address is expected, along with a warning.
  const struct {
    const char* setting;  // nullptr: unset
    std::string address;
    bool warned;
  } cases[] = {
      {nullptr, fallback, false},
      {"care@example.org", "care@example.org", false},
      {"care@example.org\r\nBcc: spy@evil.test", fallback, true},
      {"care@example.org?cc=spy@evil.test", fallback, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    // The variable changes while the game keeps running, so the expectations hold only if the
    // address is read again on each pass and not once at the boot.
    if (c.setting)
      ::setenv("LEXIQUOR_SUPPORT_ADDRESS", c.setting, 1);
    else
      ::unsetenv("LEXIQUOR_SUPPORT_ADDRESS");
    // Emptied on each pass, so that the single opened URL and the warning below belong to this
    // case.
    base::log::Clear();
    opened.clear();
    ASSERT_NO_FATAL_FAILURE(OpenOption());
    ASSERT_TRUE(Press(std::string(kOption) + "ContactButton"));
    ASSERT_EQ(opened.size(), 1u);
    const std::string head = "mailto:" + EscapeMailAddress(c.address) +
                             "?subject=" + EscapeDataString(WidgetSettings::kDefaultSupportMailSubject) + "&body=";
    EXPECT_EQ(opened[0].substr(0, head.size()), head);
    // The escapes before the identity are a full-width space, a colon and a space, and those after
    // it are two line breaks. Matching both ends proves that the identity was not shortened.
    EXPECT_NE(opened[0].find("%E3%80%80%3A%20" + identity + "%0A%0AVersion"), std::string::npos)
        << "the customer code line holds the whole identity";
    EXPECT_EQ(base::log::Contains("LEXIQUOR_SUPPORT_ADDRESS", base::log::Level::Warning), c.warned);

    ASSERT_TRUE(Press(std::string(kOption) + "PolicyButton"));
    ASSERT_TRUE(StepUntilShown("PopupPolicy"));
    // The line break right after the address makes sure that nothing of a refused setting trails
    // behind it.
    EXPECT_NE(TextOf("PopupPolicy/Panel/Scroll/Content/Body").find("メール：" + c.address + "\n"), std::string::npos);
    ASSERT_TRUE(PressWhenShown("PopupPolicy/Panel/Back"));
    Engine::Step();
    ASSERT_TRUE(Press(std::string(kOption) + "Close"));
    Engine::Step();
  }
  ::unsetenv("LEXIQUOR_SUPPORT_ADDRESS");
  // The recording function refers to the local list, so it must be taken out before the list goes
  // away.
  platform::device::SetUrlOpenerForTests(nullptr);
}

// The deletion's three messages, each pressed by `button` ("Ok" or "Close").
class DeleteAll : public Settings, public ::testing::WithParamInterface<const char*> {
 protected:
  static std::string Message() { return TextOf("PopupMessage/Panel/Message"); }
  // Waits for the button before pressing, because the next message appears in the same popup once
  // the previous one has closed. The added frame lets the press take effect.
  static bool PressMessage(const std::string& button) {
    if (!PressWhenShown("PopupMessage/Panel/" + button)) return false;
    Engine::Step();
    return true;
  }
  static std::string HeaderDiamonds() { return TextOf("PlayerCore/Header/Diamond/Count"); }
  // Flushes the back-end's client and takes its result as the answer, so it also serves to wait
  // for requests other than the login.
  static bool LoggedIn() { return platform::backend::Client().Flush(); }
};

// Runs once for each button of the last message. It first breaks off at either question and finds
// everything kept, then confirms both and checks the save, the memory and the header, and at last
// the new identity on Start.
TEST_P(DeleteAll, ClosingEitherQuestionDeletesNothingAndTheLastStepStartsAfreshWithANewIdentity) {
  PlayerDataService saved;
  saved.Main->Exp = 5;
  saved.Main->Coin = 30;
  saved.Main->Diamond = 7;
  saved.Main->UserName = "たろう";
  saved.Main->LastLoginDate = login_date::ToShortDate(base::DateTime::Today());
  for (int id = 1; id <= 25; ++id) saved.UnlockItemList.emplace_back(id);
  saved.SavePlayerData();
  const std::string identity = PlayFabLogin::GetOriginalUUID();
  Boot();
  ASSERT_TRUE(LoggedIn());
  // The credit is made on the back-end, so the inventory has to be fetched again before the game
  // knows of it. The header then adds both purses: 7 from the record and 40 from the server make
  // 47.
  CreditDiamonds(identity, 40);
  PlayFabCore::Instance()->GetUserInventory();
  ASSERT_TRUE(LoggedIn());
  ASSERT_TRUE(Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  ASSERT_EQ(HeaderDiamonds(), "47");

  ASSERT_NO_FATAL_FAILURE(OpenOption());
  EXPECT_EQ(TextOf(std::string(kOption) + "UserCode"), identity.substr(0, 8) + "…")
      << "the account's key is shown only by its start";
  // The first pass closes the first question. The second pass answers that one with Ok and closes
  // the next, so the inner loop runs refused - 1 times.
  for (int refused = 1; refused <= 2; ++refused) {
    SCOPED_TRACE("closing question " + std::to_string(refused));
    ASSERT_TRUE(Press(std::string(kOption) + "DeleteButton"));
    for (int question = 1; question < refused; ++question) ASSERT_TRUE(PressMessage("Ok"));
    ASSERT_TRUE(StepUntilShown("PopupMessage"));
    EXPECT_EQ(Message(), refused == 1 ? "ユーザーデータを全て削除しますか？"
                                      : "削除したユーザーデータは元に戻すことができません\n本当によろしいですか？");
    ASSERT_TRUE(PressMessage("Close"));
    // A few extra frames give a wrongly continued chain the chance to show its next message.
    Engine::StepFrames(3);
    EXPECT_FALSE(Find("PopupMessage")) << "the chain has ended";
    EXPECT_EQ(SavedRecord().Exp, 5);
    EXPECT_EQ(platform::save::LoadString(PlayFabLogin::kOriginalUuidKey), identity);
  }

  ASSERT_TRUE(Press(std::string(kOption) + "DeleteButton"));
  ASSERT_TRUE(PressMessage("Ok"));
  ASSERT_TRUE(PressMessage("Ok"));
  ASSERT_TRUE(StepUntilShown("PopupMessage"));
  EXPECT_EQ(Message(), "データを削除しました\nタイトルへ戻ります");
  // The data is already gone while the last message is still open, so that message's button
  // decides nothing about the deletion.
  EXPECT_FALSE(platform::save::KeyExists(PlayFabLogin::kOriginalUuidKey));
  EXPECT_FALSE(platform::save::KeyExists(PlayFabLogin::kPlayFabAccountKey));
  EXPECT_FALSE(platform::save::KeyExists(PlayerDataEntity::Key));
  // The memory must be emptied along with the save, or the old values would stay visible and could
  // be written back by a later save.
  EXPECT_EQ(Record().Exp, 0);
  EXPECT_EQ(Record().UserName, "");
  EXPECT_TRUE(SVC::PlayerData()->UnlockItemList.empty());
  EXPECT_EQ(PlayFabCore::Instance()->DiamondCount, 0) << "the old account's paid diamonds are not this player's";
  EXPECT_EQ(HeaderDiamonds(), "0");

  ASSERT_TRUE(PressMessage(GetParam()));
  ASSERT_TRUE(StepUntilScene("Start"));
  ASSERT_TRUE(LoggedIn());
  // Read after the flush, as the new identity's login has to be answered before its account can be
  // expected in the save. A UUID's text has 32 hex digits and 4 hyphens, hence the 36.
  const std::string fresh = platform::save::LoadString(PlayFabLogin::kOriginalUuidKey);
  EXPECT_EQ(fresh.size(), 36u);
  EXPECT_NE(fresh, identity) << "a new identity";
  EXPECT_TRUE(platform::save::KeyExists(PlayFabLogin::kPlayFabAccountKey)) << "with an account of its own";
  EXPECT_EQ(ServerDiamonds(fresh), 0);
  EXPECT_EQ(ServerDiamonds(identity), 40) << "the old account stays on the back-end";
  EXPECT_EQ(PlayFabCore::Instance()->DiamondCount, 0);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->Volume().se, 0.5f) << "the boot applies the default volumes again";
}

// The values reach the TEST_P above. The TEST_F below uses the same class but runs once and must
// not call GetParam.
INSTANTIATE_TEST_SUITE_P(LastMessage, DeleteAll, ::testing::Values("Ok", "Close"));

// Fills the data folder with the files that earlier transfers and other features leave behind,
// then deletes through the popup and lists what remains.
TEST_F(DeleteAll, AfterATransferOnlyTheBackEndAndTheAnalyticsLogAreLeftInTheDataFolder) {
  // The save of this device, then one taken over from another device (the old one kept aside).
  PlayerDataService mine;
  mine.Main->UserName = "たろう";
  mine.SavePlayerData();
  PlayFabLogin::GetOriginalUUID();
  // Saving may still be in progress, so reading the raw bytes without this wait could return an
  // older file.
  ASSERT_TRUE(platform::save::WaitForPendingWrites());
  const auto myBytes = platform::save::LoadRawBytes();
  PlayerDataService theirs;
  theirs.Main->UserName = "はなこ";
  theirs.Main->LastLoginDate = login_date::ToShortDate(base::DateTime::Today());  // no bonus popup
  theirs.SavePlayerData();
  const std::string newIdentity = "0f8fad5b-d9cb-469f-a165-70867728950e";
  platform::save::SaveString(PlayFabLogin::kOriginalUuidKey, newIdentity);
  ASSERT_TRUE(platform::save::WaitForPendingWrites());
  const auto theirBytes = platform::save::LoadRawBytes();
  // Puts this device's save back in place, so the transfer has something of its own to set aside.
  ASSERT_TRUE(platform::save::SaveRawBytes(myBytes));
  ASSERT_TRUE(transferred_save::ReplaceSave(theirBytes));
  ASSERT_TRUE(transferred_save::ReplaceSave(theirBytes));  // a second transfer keeps a second copy
  const std::filesystem::path save = platform::save::SaveFilePath();
  // Imitates a copy of an unreadable save under its own file name, since the deletion has to
  // remove that kind as well.
  WriteText(save.string() + ".unreadable-1", ReadText(save.string() + ".before-transfer-1"));
  WriteText(dataFolder_ / PlayerCore::kScreenShotFileName, "png");
  ASSERT_TRUE(std::filesystem::exists(save.string() + ".before-transfer-2"));

  Boot();
  ASSERT_TRUE(LoggedIn());
  ASSERT_TRUE(Press("Canvas/StartButton"));
  ASSERT_TRUE(StepUntilScene("Home"));
  ASSERT_EQ(PlayFabLogin::GetOriginalUUID(), newIdentity);
  ASSERT_TRUE(std::filesystem::exists(dataFolder_ / platform::analytics::kFileName));
  // Kept for comparison as a prefix at the end: the log may grow during the deletion but must not
  // lose or rewrite earlier lines.
  const auto analyticsBefore = ReadText(dataFolder_ / platform::analytics::kFileName);

  ASSERT_NO_FATAL_FAILURE(OpenOption());
  ASSERT_TRUE(Press(std::string(kOption) + "DeleteButton"));
  ASSERT_TRUE(PressMessage("Ok"));
  ASSERT_TRUE(PressMessage("Ok"));
  ASSERT_TRUE(StepUntilShown("PopupMessage"));
  ASSERT_EQ(Message(), "データを削除しました\nタイトルへ戻ります");
  ASSERT_TRUE(platform::save::WaitForPendingWrites());

  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder_)) {
    const std::string name = entry.path().filename().string();
    // The back-end's database stands in for the server: its rows are kept.
    if (!name.starts_with(platform::backend::kDatabaseFileName)) left.insert(name);
  }
  // Comparing the whole set catches a leftover file as well as a lost analytics log. The database
  // was skipped in the loop, so its presence is checked separately.
  EXPECT_EQ(left, (std::set<std::string>{platform::analytics::kFileName}));
  EXPECT_TRUE(std::filesystem::exists(dataFolder_ / platform::backend::kDatabaseFileName));
  EXPECT_TRUE(ReadText(dataFolder_ / platform::analytics::kFileName).starts_with(analyticsBefore))
      << "the analytics log is kept";
}

}  // namespace
