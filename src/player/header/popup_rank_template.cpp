/*
 * Builds the certificate popup's template in code and registers the function that builds it.
 * BuildPopupRank lays out the frame, loads one background per grade band and hands the parts to
 * the PopupRank component, whose Init later fills in name and grade. The backgrounds are read from
 * disk on the spot, so building takes as long as reading and decoding them all.
 */
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/log/log.h"
#include "engine/assets/catalog.h"
#include "engine/assets/texture_decoder.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/popups.h"
#include "frame/popup/frame_popups_gui.h"
#include "player/header/popup_rank.h"
#include "player/header/rank_tables.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

// The certificate's 11 backgrounds show the grade band's badge: the first two bands share
// the first badge, as the header does.
std::string BackgroundAddress(int index) { return RankImageAddress(index <= 1 ? 100 : 100 - 10 * index); }

// The texture at `address`, read now: the template's sprites exist before the popup shows.
// A missing or broken file gives a sprite without a picture and an error log.
std::shared_ptr<const ui::Sprite> LoadBackground(int index) {
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->name = "RankBG" + std::to_string(index);
  const std::string address = BackgroundAddress(index);
  const auto file = assets::Resolve(address);
  std::ifstream in(file.value_or(""), std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  // Reading through stream buffer iterators leaves the stream's state alone, so `in` still tells
  // whether the file could be opened; a broken picture shows as a null result of the decoder.
  auto decoded = file && in ? assets::DecodePng(bytes, &error) : nullptr;
  if (!decoded) {
    base::log::Error("認定証の背景を読み込めませんでした: " + address + (error.empty() ? "" : " " + error));
    // A sprite is returned even now, because the list is read by index and a skipped entry would
    // shift the later bands.
    return sprite;
  }
  auto texture = std::make_shared<ui::Texture>(*decoded);
  texture->file = *file;
  // The sprite covers the whole texture; its size is read here, before the texture is moved into
  // the sprite.
  sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite->texture = std::move(texture);
  return sprite;
}

engine::Ref<engine::GameObject> BuildPopupRank() {
  auto frame = screen_layout::CreateFrame(PopupAddress(Popups::PopupRank), {940, 1460});
  // Parts anchored at {0.5, 1} are placed by their centre, measured down from the panel's top: the
  // title covers 30 to 150, the background 180 to 740, the name 770 to 870 and the grade 885 to
  // 1035.
  AddText(frame.panel, "Title", "認定証", 64, {0.5f, 1}, {700, 120}, {0, -90});
  auto background = AddImage(frame.panel, "Background", {0.5f, 1}, {560, 560}, {0, -460});
  auto name = AddText(frame.panel, "Name", "", 56, {0.5f, 1}, {840, 100}, {0, -820});
  auto rank = AddText(frame.panel, "Rank", "", 110, {0.5f, 1}, {840, 150}, {0, -960});
  auto share =
      AddButton(frame.panel, "ShareButton", "シェアする", {0.5f, 0}, metrics::kPopupButton, {0, 270}, palette::kShare);
  auto close = AddButton(frame.panel, "Close", "閉じる", {0.5f, 0}, metrics::kPopupButton, {0, 110}, palette::kDecline);
  screen_layout::SetClickSound(close.button, ButtonSoundType::buttonclose);

  auto popup = frame.root->AddComponent<PopupRank>();
  popup->_btnClose = close.button;
  popup->_nameText = name;
  popup->_rankText = rank;
  popup->_targetImage = background;
  // The order has to match RankBackgroundIndex: grade 75 gives index 2, and the entry at 2 was
  // loaded for grade 80, which is in the same band.
  for (int i = 0; i < PopupRank::kBackgroundCount; ++i) popup->_rankBG.push_back(LoadBackground(i));
  // The Ref is tested at the press, so the listener does nothing once the popup is gone.
  share.button->onClick.AddListener([popup] {
    if (popup) popup->SNSShare();
  });
  return frame.root;
}

}  // namespace

void RegisterPopupRankTemplate() { RegisterPopupTemplateOnce(Popups::PopupRank, BuildPopupRank); }
