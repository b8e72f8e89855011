/*
 * Builds popup templates in code and registers them under the addresses that PopupAddress gives.
 * Each builder creates a frame, adds texts, images and buttons to its panel, then puts the popup
 * component on the root and hands it the controls it works with. RegisterFramePopupTemplates ties
 * each key to its builder, and PelbinExtensions calls it before opening a popup. The component
 * must sit on the root, because that is where Open looks for it.
 */
#include "frame/popup/frame_popups_gui.h"

#include "engine/assets/templates.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/popups.h"
#include "frame/popup/popup_animation.h"
#include "frame/popup/popup_image.h"
#include "frame/popup/popup_message.h"
#include "frame/popup/popup_static.h"
#include "frame/popup/popup_texts.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddCornerClose;
using screen_layout::AddImage;
using screen_layout::AddText;
using screen_layout::CreateFrame;

// Builds a message box with an empty text, an OK button, a second button and a corner close. The
// popup component receives the text and both button labels as well as the buttons, so they can be
// changed on each copy.
engine::Ref<engine::GameObject> BuildMessage() {
  auto frame = CreateFrame(PopupAddress(Popups::PopupMessage), {920, 860});
  auto close = AddCornerClose(frame.panel);
  auto message = AddText(frame.panel, "Message", "", 44, {0.5f, 1}, {760, 400}, {0, -330});
  auto ok = AddButton(frame.panel, "Ok", "OK", {0.5f, 0}, metrics::kPopupButton, {0, 260}, palette::kAccept);
  auto second = AddButton(frame.panel, "SecondButton", "キャンセル", {0.5f, 0}, metrics::kPopupButton, {0, 100},
                          palette::kDecline);
  // The second button starts hidden, so an unchanged copy offers only OK and the corner close. OK
  // keeps its place 260 above the bottom edge either way.
  second.object->SetActive(false);
  screen_layout::SetClickSound(second.button, ButtonSoundType::buttonclose);

  auto popup = frame.root->AddComponent<PopupMessage>();
  popup->_btnClose = close;
  popup->_btnOk = ok.button;
  popup->_btnClose2 = second.button;
  popup->_text = message;
  popup->_btnText1 = ok.label;
  popup->_btnText2 = second.label;
  popup->_secondButton = second.object;
  return frame.root;
}

// Builds a picture popup whose image is handed to the component without a sprite; its one button
// closes it.
engine::Ref<engine::GameObject> BuildImage() {
  auto frame = CreateFrame(PopupAddress(Popups::PopupImage), {960, 1240});
  auto image = AddImage(frame.panel, "Image", {0.5f, 0.5f}, {880, 940}, {0, 90});
  auto close = AddButton(frame.panel, "Close", "閉じる", {0.5f, 0}, metrics::kPopupButton, {0, 110}, palette::kDecline);
  screen_layout::SetClickSound(close.button, ButtonSoundType::buttonclose);

  auto popup = frame.root->AddComponent<PopupImage>();
  popup->_btnClose = close.button;
  popup->_image = image;
  return frame.root;
}

// A title, a scrolling text and two ways to close it.
template <class Popup>
engine::Ref<engine::GameObject> BuildDocument(Popups key, const std::string& title, const std::string& body) {
  // The key serves as the frame's name, so it should be the same key the template is registered
  // under. Popup must have both _btnClose and _btnClose2, or the template does not compile.
  auto frame = CreateFrame(PopupAddress(key), {960, 1640});
  AddText(frame.panel, "Title", title, 54, {0.5f, 1}, {700, 110}, {0, -75});
  auto close = AddCornerClose(frame.panel);
  screen_layout::AddScrollText(frame.panel, body, 36, 40, 220, 40, 160);
  auto bottom = AddButton(frame.panel, "Back", "閉じる", {0.5f, 0}, metrics::kPopupButton, {0, 110}, palette::kDecline);
  screen_layout::SetClickSound(bottom.button, ButtonSoundType::buttonclose);

  // The word template is required here because the type of frame.root->AddComponent's argument is
  // a template parameter in a dependent call.
  auto popup = frame.root->template AddComponent<Popup>();
  popup->_btnClose = close;
  popup->_btnClose2 = bottom.button;
  return frame.root;
}

engine::Ref<engine::GameObject> BuildAnimEffect() {
  auto frame = CreateFrame(PopupAddress(Popups::PopupAnimEffect), {700, 700});
  // Relies on CreateFrame naming the backdrop "Dimmer" and giving it an Image; renaming it there
  // would break this lookup.
  frame.root->Find("Dimmer")->GetComponent<ui::Image>()->color = palette::kAnimEffectDimmer;
  // A clear panel leaves only the dimmer and the animated image to be seen. This popup gets no
  // close button.
  frame.panel->GetComponent<ui::Image>()->color = ui::Color::Clear();
  auto image = AddImage(frame.panel, "AnimImage", {0.5f, 0.5f}, {600, 600}, {0, 0});

  auto popup = frame.root->AddComponent<PopupAnimEffect>();
  popup->_animImage = image;
  return frame.root;
}

// Builds a fixed notice: its text is set here, once, so the component receives only the two
// buttons.
engine::Ref<engine::GameObject> BuildPaperChangeInfo() {
  auto frame = CreateFrame(PopupAddress(Popups::PopupPaperChangeInfo), {920, 820});
  AddText(frame.panel, "Title", "カンニングペーパー交換", 50, {0.5f, 1}, {640, 110}, {0, -75});
  auto close = AddCornerClose(frame.panel);
  AddText(frame.panel, "Message", popup_texts::PaperChangeNotice(), 40, {0.5f, 1}, {800, 360}, {0, -340});
  auto ok = AddButton(frame.panel, "Ok", "OK", {0.5f, 0}, metrics::kPopupButton, {0, 110}, palette::kAccept);

  auto popup = frame.root->AddComponent<PopupPaperChangeInfo>();
  popup->_btnClose = close;
  popup->_btnOk = ok.button;
  return frame.root;
}

}  // namespace

void RegisterPopupTemplateOnce(Popups popup, assets::TemplateBuilder build) {
  const auto address = PopupAddress(popup);
  // The first builder registered for an address stays, so repeated calls are harmless and a
  // template registered earlier is not replaced.
  if (!assets::HasTemplate(address)) assets::RegisterTemplate(address, std::move(build));
}

// Keys not listed here get no template from this function. The builders are only stored at this
// point.
void RegisterFramePopupTemplates() {
  RegisterPopupTemplateOnce(Popups::PopupMessage, BuildMessage);
  RegisterPopupTemplateOnce(Popups::PopupImage, BuildImage);
  // The document popups need a lambda, since a builder is called without arguments and
  // BuildDocument takes the key, title and body.
  RegisterPopupTemplateOnce(Popups::PopupSikin, [] {
    return BuildDocument<PopupView>(Popups::PopupSikin, "資金決済法に基づく表示", popup_texts::SettlementLawNotice());
  });
  RegisterPopupTemplateOnce(Popups::PopupKiyaku, [] {
    return BuildDocument<PopupView>(Popups::PopupKiyaku, "利用規約", popup_texts::TermsOfService());
  });
  RegisterPopupTemplateOnce(Popups::PopupPolicy, [] {
    return BuildDocument<PopupView>(Popups::PopupPolicy, "プライバシーポリシー", popup_texts::PrivacyPolicy());
  });
  RegisterPopupTemplateOnce(Popups::PopupAnimEffect, BuildAnimEffect);
  RegisterPopupTemplateOnce(Popups::PopupTutorialBattle, [] {
    // Shares the document layout but carries its own component type, so opening it with
    // PopupTutorialBattle finds a match on the root.
    return BuildDocument<PopupTutorialBattle>(Popups::PopupTutorialBattle, "バトルのあそびかた",
                                              popup_texts::BattleHowTo());
  });
  RegisterPopupTemplateOnce(Popups::PopupPaperChangeInfo, BuildPaperChangeInfo);
}
