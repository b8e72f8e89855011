/*
 * Opens the real popup templates and drives them through their buttons, as a player would. One
 * test walks over a set of templates and checks layout, layering and text; the others check the
 * documents, the picture popup and the paper change popup in detail. A press runs its callbacks at
 * once, but the popup disappears when the frame ends, so a step follows before a popup is expected
 * to be gone or the next one is opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "frame/popup/popup_image.h"
#include "frame/popup/popup_message.h"
#include "frame/popup/popup_static.h"
#include "support/popup_fixture.h"

using ui::driver::Press;

namespace {

class PopupTemplates : public PopupFixture {
 protected:
  // A scene screen with one full-screen button below any popup.
  engine::Ref<ui::Button> SceneButton() {
    // Order 0 places this canvas below the popups, which are expected at 100 or more.
    auto canvas = ui::CreateCanvas("SceneCanvas", 0);
    auto object = ui::CreateUiObject("Everywhere", canvas);
    ui::RectOf(object)->Stretch();
    object->AddComponent<ui::Image>();
    return object->AddComponent<ui::Button>();
  }

  static bool HasJapaneseText(const engine::Ref<engine::GameObject>& root) {
    // The bytes are read as unsigned because a plain char may be signed, and a negative value
    // would not reach 0xe3. ASCII and accented Latin letters have smaller bytes, so such labels do
    // not count.
    for (const auto& text : root->GetComponentsInChildren<ui::Text>(true))
      for (unsigned char byte : text->text)
        if (byte >= 0xe3) return true;  // the lead byte of kana and kanji
    return false;
  }

  static bool InsideCanvas(const engine::Ref<engine::GameObject>& object) {
    // The canvas is taken as 1080 by 1920; a box that just touches an edge still counts as inside.
    const auto box = ui::RectOf(object)->CanvasBounds();
    return box.x >= 0 && box.y >= 0 && box.x + box.width <= 1080 && box.y + box.height <= 1920;
  }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(PopupTemplates, EveryTemplateIsAModalScreenOverTheSceneWithReachableButtons) {
  const Popups keys[] = {Popups::PopupMessage,        Popups::PopupImage,          Popups::PopupSikin,
                         Popups::PopupKiyaku,         Popups::PopupPolicy,         Popups::PopupAnimEffect,
                         Popups::PopupTutorialBattle, Popups::PopupPaperChangeInfo};
  // Made once and kept for the whole loop, so the same button proves both that a popup blocks it
  // and that it works again afterwards.
  auto below = SceneButton();
  for (Popups key : keys) {
    const auto address = PopupAddress(key);
    auto popup = OpenPopup<PopupBase>(key);
    ASSERT_TRUE(popup) << address;
    auto root = popup->Owner();
    EXPECT_EQ(root->Name(), address);
    auto canvas = root->GetComponent<ui::Canvas>();
    ASSERT_TRUE(canvas) << address;
    EXPECT_GE(canvas->sortingOrder, 100) << address;
    // A failed press is the wanted result here: the popup has to cover the full-screen button.
    EXPECT_FALSE(Press(below->Owner())) << address << " lets touches through to the scene";
    ASSERT_TRUE(root->Find("Panel")) << address;
    EXPECT_TRUE(InsideCanvas(root->Find("Panel"))) << address;
    // The animation effect is exempt from the text check.
    if (key != Popups::PopupAnimEffect) {
      EXPECT_TRUE(HasJapaneseText(root)) << address;
    }
    for (const auto& button : {popup->_btnClose, popup->_btnOk, popup->_btnClose2}) {
      // A template may leave a button unset or hidden; those are skipped rather than counted as
      // failures.
      if (!button || !button->Owner()->ActiveInHierarchy()) continue;
      EXPECT_TRUE(InsideCanvas(button->Owner())) << address << " " << button->Owner()->Name();
      EXPECT_TRUE(Reachable(button->Owner())) << address << " " << button->Owner()->Name();
    }
    // The popup has to be gone before the next round, otherwise it could cover the next template's
    // buttons or block the scene button in its place.
    engine::Destroy(root);
    engine::Engine::Step();
  }
  EXPECT_TRUE(Press(below->Owner())) << "the scene works again once the popups are gone";
}

TEST_F(PopupTemplates, DocumentsAndTheBattleHowToScrollAndCloseEitherWay) {
  const struct {
    Popups key;
    const char* title;
    const char* phrase;
  } cases[] = {
      {Popups::PopupSikin, "資金決済法に基づく表示", "前払式支払手段"},
      {Popups::PopupKiyaku, "利用規約", "禁止事項"},
      {Popups::PopupPolicy, "プライバシーポリシー", "第三者への提供"},
      {Popups::PopupTutorialBattle, "バトルのあそびかた", "サドンデス"},
  };
  for (const auto& c : cases) {
    for (const char* closer : {"Close", "Back"}) {
      const auto address = PopupAddress(c.key);
      // Both branches are converted to the base reference, since the conditional needs one common
      // type. Opening by the derived type also checks which component the template's root carries.
      engine::Ref<PopupBase> popup = c.key == Popups::PopupTutorialBattle
                                         ? engine::Ref<PopupBase>(OpenPopup<PopupTutorialBattle>(c.key))
                                         : engine::Ref<PopupBase>(OpenPopup<PopupView>(c.key));
      ASSERT_TRUE(popup) << address;
      EXPECT_EQ(ui::driver::TextOf(address + "/Panel/Title"), c.title);
      EXPECT_NE(ui::driver::TextOf(address + "/Panel/Scroll/Content/Body").find(c.phrase), std::string::npos)
          << address;
      auto scroll = ui::driver::Find(address + "/Panel/Scroll")->GetComponent<ui::ScrollRect>();
      ASSERT_TRUE(scroll && scroll->content) << address;
      // Position 0 is the bottom end. The content moves up, to a y above 0, when it is taller than
      // its view, which proves that there is something to scroll.
      scroll->SetVerticalNormalizedPosition(0);
      EXPECT_GT(ui::RectOf(scroll->content)->anchoredPosition.y, 0) << address << " has nothing to scroll";

      bool cancelled = false;
      popup->OnCancel = [&] { cancelled = true; };
      ASSERT_TRUE(Press(address + "/Panel/" + closer)) << address << " " << closer;
      EXPECT_TRUE(cancelled);
      engine::Engine::Step();
      // The reference turns empty once the popup is destroyed, so it doubles as the check that the
      // popup has closed.
      EXPECT_FALSE(popup) << address << " " << closer;
    }
  }
}

TEST_F(PopupTemplates, ImagePopupShowsItsPictureAndRunsItsActionAfterTheCancel) {
  // The picture is written before Init asks for it by the same address.
  assets_.WritePng("Assets/AddressResorce/Texture/apple.png", "textures/apple.png", 320, 240);
  auto popup = OpenPopup<PopupImage>(Popups::PopupImage);
  ASSERT_TRUE(popup);
  Calls calls;
  popup->Init("Assets/AddressResorce/Texture/apple.png", [&] { calls.push_back("action"); });
  popup->OnCancel = [&] { calls.push_back("OnCancel"); };
  // The picture arrives in a later frame, so the sprite is not looked at before this step.
  engine::Engine::Step();
  ASSERT_TRUE(popup->_image->sprite);
  EXPECT_EQ(popup->_image->sprite->texture->width, 320);

  ASSERT_TRUE(Press("PopupImage/Panel/Close"));
  // Here the action given to Init runs on Close, after OnCancel, even though OnCancel was set
  // later.
  EXPECT_EQ(calls, (Calls{"OnCancel", "action"}));
  engine::Engine::Step();
  EXPECT_FALSE(popup);
}

TEST_F(PopupTemplates, PaperChangeInfoRunsItsActionOnOkOnly) {
  for (const char* button : {"Ok", "Close"}) {
    auto popup = OpenPopup<PopupPaperChangeInfo>(Popups::PopupPaperChangeInfo);
    ASSERT_TRUE(popup);
    Calls calls;
    popup->Init([&] { calls.push_back("action"); });
    popup->OnOk = [&] { calls.push_back("OnOk"); };
    ASSERT_TRUE(Press(std::string("PopupPaperChangeInfo/Panel/") + button));
    // Ok gives OnOk and then the action; Close leaves the list empty, so the action is tied to Ok.
    EXPECT_EQ(calls, (std::string(button) == "Ok" ? Calls{"OnOk", "action"} : Calls{})) << button;
    engine::Engine::Step();
    EXPECT_FALSE(popup);
  }
}
