/*
 * Builds the object trees of three settings popups in code and registers their builders as
 * templates. Each builder makes a frame, puts the popup's component on the frame's root, stores
 * the controls in the component's public fields and returns the root. Listeners reach the
 * component through a Ref that they test first. Several buttons, such as those for the documents
 * and for deleting data, are only stored in fields here and get no listener from the builder.
 */
#include "home/settings/settings_popups_gui.h"

#include "cloud/migration/data_migration_gui.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/pelbin/popups.h"
#include "frame/popup/frame_popups_gui.h"
#include "frame/widgets/open_mailer.h"
#include "home/settings/name_rules.h"
#include "home/settings/popup_name_setting.h"
#include "home/settings/popup_option.h"
#include "home/settings/popup_paper_change.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddCornerClose;
using screen_layout::AddImage;
using screen_layout::AddText;
using screen_layout::CreateFrame;

// One settings row: the label on the left and the slider on the right share the same `y`, measured
// from the panel's top edge, so a caller moves the whole row with one number.
engine::Ref<ui::Slider> AddVolume(const engine::Ref<engine::GameObject>& panel, const char* name, const char* label,
                                  float y) {
  AddText(panel, std::string(name) + "Label", label, 44, {0.5f, 1}, {220, 90}, {-330, y}, ui::TextAnchor::MiddleLeft);
  auto slider = screen_layout::AddSlider(panel, name, {0.5f, 1}, {520, 28}, {110, y}, palette::kVolumeSlider);
  // The knob is a child of the slider's object and is found by its name, "Handle"; its round
  // picture is requested separately from the slider.
  PelbinExtensions::SetTextureAsync(slider->Owner()->Find("Handle")->GetComponent<ui::Image>(), "circle", nullptr);
  return slider;
}

// The upper part of the panel is placed from the top edge and the user code and the last two
// buttons from the bottom edge, so a change of the panel's height moves the two groups apart or
// together.
engine::Ref<engine::GameObject> BuildOption() {
  auto frame = CreateFrame(PopupAddress(Popups::PopupOption), {960, 1560});
  AddText(frame.panel, "Title", "設定", 60, {0.5f, 1}, {600, 110}, {0, -80});
  auto popup = frame.root->AddComponent<PopupOption>();
  popup->_btnClose = AddCornerClose(frame.panel);

  popup->_bgmSlider = AddVolume(frame.panel, "BgmSlider", "BGM", -230);
  popup->_seSlider = AddVolume(frame.panel, "SeSlider", "効果音", -360);
  // The sliders' listeners keep this Ref instead of the bare pointer, so a change that arrives
  // after the popup is destroyed does nothing. The new value is ignored by the listeners, as the
  // two change methods take no argument.
  auto self = engine::Ref<PopupOption>(popup);
  popup->_bgmSlider->onValueChanged.AddListener([self](float) {
    if (self) self->ChangeBGMVolume();
  });
  popup->_seSlider->onValueChanged.AddListener([self](float) {
    if (self) self->ChangeSeVolume();
  });

  // `field` is a pointer to a member: it lets the loop below store each new button in the matching
  // field of the popup, so another button of this kind needs only a row here.
  struct Entry {
    const char* name;
    const char* label;
    engine::Ref<ui::Button> PopupOption::*field;
    ui::Color color;
  };
  const Entry entries[] = {
      {"NameButton", "名前の変更", &PopupOption::_namechange, palette::kNameChange},
      {"KiyakuButton", "利用規約", &PopupOption::_kiyaku, palette::kDocuments},
      {"PolicyButton", "プライバシーポリシー", &PopupOption::_policy, palette::kDocuments},
      {"SikinButton", "資金決済法に基づく表示", &PopupOption::_sikin, palette::kDocuments},
  };
  constexpr ui::Vec2 kEntrySize{720, 112};
  constexpr float kEntryStep = 132;
  float y = -500;
  for (const auto& e : entries) {
    (*popup).*e.field = AddButton(frame.panel, e.name, e.label, {0.5f, 1}, kEntrySize, {0, y}, e.color).button;
    // The four rows land at -500, -632, -764 and -896, and the contact button after the loop takes
    // the next place, -1028. Buttons 112 high at a step of 132 leave 20 between them.
    y -= kEntryStep;
  }
  // The support mail carries the whole user code, which the screen shows only by its start.
  BindSupportMail(
      AddButton(frame.panel, "ContactButton", "お問い合わせ", {0.5f, 1}, kEntrySize, {0, y}, palette::kContact).object);

  AddText(frame.panel, "UserCodeLabel", "ユーザーコード", 38, {0.5f, 0}, {720, 70}, {0, 390});
  popup->_userCode = AddText(frame.panel, "UserCode", "", 46, {0.5f, 0}, {720, 80}, {0, 320});
  // Turned off so that a code with characters that look like markup is shown exactly as it is.
  popup->_userCode->richText = false;
  auto transfer = AddButton(frame.panel, "TransferButton", "データ引き継ぎ", {0.5f, 0}, {420, 120}, {-230, 130},
                            palette::kTransfer);
  // Needs nothing from the popup, so unlike the sliders' listeners it captures no Ref.
  transfer.button->onClick.AddListener([] { OpenDataMigration(); });
  popup->_accountDeleate =
      AddButton(frame.panel, "DeleteButton", "データ削除", {0.5f, 0}, {420, 120}, {230, 130}, palette::kDeleteData)
          .button;
  return frame.root;
}

engine::Ref<engine::GameObject> BuildNameSetting() {
  auto frame = CreateFrame(PopupAddress(Popups::PopupNameSetting), {920, 760});
  AddText(frame.panel, "Title", "名前の設定", 56, {0.5f, 1}, {640, 110}, {0, -80});
  AddText(frame.panel, "Message", "ランキングなどに表示される名前です", 38, {0.5f, 1}, {800, 80}, {0, -190});
  auto field =
      screen_layout::AddInputField(frame.panel, "NameField", "名前を入力", 48, {0.5f, 0.5f}, {760, 130}, {0, 20});
  // The length limit and the character test come from the shared name rules and are set on the
  // field itself, so they belong to the typing and not to the OK button.
  field->characterLimit = kNameCharacterLimit;
  field->characterValidation = AcceptsNameCharacter;
  auto ok = AddButton(frame.panel, "Ok", "決定", {0.5f, 0}, metrics::kPopupButton, {0, 130}, palette::kAccept);

  auto popup = frame.root->AddComponent<PopupNameSetting>();
  popup->_btnClose = AddCornerClose(frame.panel);
  popup->_btnOk = ok.button;
  popup->_nameSetting = field;
  auto self = engine::Ref<PopupNameSetting>(popup);
  field->onValueChanged.AddListener([self](const std::string&) {
    if (self) self->ValueChange();
  });
  return frame.root;
}

// The texts "×10", "10枚" and "×1" are fixed strings. They have to agree with `kPapersPerLife` and
// with the single life that `BuyLife` adds, so a new rate must be changed here too.
engine::Ref<engine::GameObject> BuildPaperChange() {
  auto frame = CreateFrame(PopupAddress(Popups::PopupPaperChange), {920, 900});
  AddText(frame.panel, "Title", "ライフと交換", 56, {0.5f, 1}, {640, 110}, {0, -80});
  auto paper = AddImage(frame.panel, "PaperIcon", {0.5f, 0.5f}, {170, 170}, {-220, 110});
  PelbinExtensions::SetTextureAsync(paper, "paper", nullptr);
  AddText(frame.panel, "PaperCount", "×10", 48, {0.5f, 0.5f}, {150, 80}, {-220, -10});
  AddText(frame.panel, "Arrow", "→", 80, {0.5f, 0.5f}, {120, 120}, {0, 110});
  auto life = AddImage(frame.panel, "LifeIcon", {0.5f, 0.5f}, {170, 170}, {220, 110});
  PelbinExtensions::SetTextureAsync(life, "life", nullptr);
  AddText(frame.panel, "LifeCount", "×1", 48, {0.5f, 0.5f}, {150, 80}, {220, -10});
  AddText(frame.panel, "Message", "カンニングペーパー10枚を\nライフ1個と交換します", 40, {0.5f, 0.5f}, {800, 140},
          {0, -130});
  auto buy =
      AddButton(frame.panel, "BuyButton", "交換する", {0.5f, 0}, metrics::kPopupButton, {0, 110}, palette::kAccept);

  auto popup = frame.root->AddComponent<PopupPaperChange>();
  popup->_btnClose = AddCornerClose(frame.panel);
  popup->_buyBtn = buy.button;
  auto self = engine::Ref<PopupPaperChange>(popup);
  // The popup is not closed by a purchase, so each further tap runs `BuyLife` again with a new
  // check of the papers.
  buy.button->onClick.AddListener([self] {
    if (self) self->BuyLife();
  });
  return frame.root;
}

}  // namespace

void RegisterSettingsPopupTemplates() {
  RegisterFramePopupTemplates();
  // Each value here is the one that the builder beside it passes to `CreateFrame`; keep the pairs
  // together when adding a popup.
  RegisterPopupTemplateOnce(Popups::PopupOption, BuildOption);
  RegisterPopupTemplateOnce(Popups::PopupNameSetting, BuildNameSetting);
  RegisterPopupTemplateOnce(Popups::PopupPaperChange, BuildPaperChange);
}
