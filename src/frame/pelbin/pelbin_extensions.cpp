/*
 * Gathers shared helpers around asset loading, text forms and UI transforms. Popups are opened by
 * registering the templates, creating a copy by address and passing its root to the typed check in
 * Open. The texture and sprite loaders hand their result over in a callback and then report
 * completion, even when nothing was loaded. The rest are small conversions that keep no state.
 */
#include "frame/pelbin/pelbin_extensions.h"

#include <cstdio>

#include "base/log/log.h"
#include "base/text/characters.h"
#include "core/entities/item_type_names.h"
#include "core/time/time_util.h"
#include "engine/assets/templates.h"
#include "engine/assets/texture_decoder.h"
#include "frame/popup/frame_popups_gui.h"

namespace {

constexpr const char* kPathNullError = "Path null Error";

// Pads with a zero to at least two digits: 5 gives "05".
std::string TwoDigits(int value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

}  // namespace

void PelbinExtensions::OpenTemplate(Popups popup,
                                    std::function<void(const engine::Ref<engine::GameObject>&)> onCreated) {
  // Runs on each call so the templates exist before the copy is asked for; addresses already
  // registered are left alone.
  RegisterFramePopupTemplates();
  const std::string address = PopupAddress(popup);
  assets::InstantiateAsync(address, [address, onCreated](engine::Ref<engine::GameObject> root) {
    if (!root) {
      base::log::Error("ポップアップを生成できませんでした: " + address);
      return;
    }
    onCreated(root);
  });
}

void PelbinExtensions::ReportMissingComponent(Popups popup, const char* typeName) {
  base::log::Error("ポップアップ " + PopupAddress(popup) + " に求められたコンポーネントがありません: " + typeName);
}

void PelbinExtensions::SetTextureAsync(const engine::Ref<ui::Image>& img, const std::string& imageName,
                                       std::function<void()> onComplete) {
  if (imageName.empty()) {
    base::log::Info(kPathNullError);
    return;
  }
  assets::LoadTextureAsync(imageName, [img, onComplete](std::shared_ptr<const ui::Texture> texture) {
    // The sprite is set before onComplete runs, so the callback already sees the new picture.
    // After a failed load the image keeps its old sprite.
    SetTexture(img, texture);
    if (onComplete) onComplete();
  });
}

void PelbinExtensions::SetTexture(const engine::Ref<ui::Image>& img,
                                  const std::shared_ptr<const ui::Texture>& texture) {
  if (!img || !texture) return;
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->texture = texture;
  // The rectangle spans the texture's full width and height, so nothing is cropped.
  sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite->pivot = {0, 0};
  img->sprite = std::move(sprite);
}

void PelbinExtensions::LoadSplitSprites(const std::shared_ptr<SpriteList>& spr, const std::string& sheetName,
                                        std::function<void()> onComplete) {
  if (sheetName.empty()) {
    base::log::Info(kPathNullError);
    return;
  }
  // A weak pointer keeps a pending load from holding the list alive after its owner has let it go.
  std::weak_ptr<SpriteList> target = spr;
  assets::LoadSpriteSheetAsync(sheetName, [target, onComplete](std::shared_ptr<const ui::SpriteSheet> sheet) {
    if (auto list = target.lock(); list && sheet)
      list->insert(list->end(), sheet->sprites.begin(), sheet->sprites.end());
    if (onComplete) onComplete();
  });
}

std::string PelbinExtensions::SetColor(const std::string& source, RichTextColor color) {
  return "<color=" + RichTextColorName(color) + ">" + source + "</color>";
}

ItemType PelbinExtensions::ConvertToItemType(std::string_view itemTypeStr) { return ItemTypeFromName(itemTypeStr); }

std::string PelbinExtensions::YY_MM_DD(base::DateTime dateTime) {
  // The game's culture is Japanese, whose date separator is '/'.
  return TwoDigits(dateTime.Year() % 100) + " " + TwoDigits(dateTime.Month()) + "/" + TwoDigits(dateTime.Day());
}

base::DateTime PelbinExtensions::ToDate(double time) { return TimeUtil::GetDateTime(time); }

std::string PelbinExtensions::ToStamp(const std::string& source) {
  // Works on whole characters rather than bytes, so Japanese text is not cut inside a character.
  auto characters = base::text::SplitCharacters(source);
  if (characters.size() <= 2) return source;
  // Eight characters stay as they are, while nine are cut to seven.
  if (characters.size() >= 9) characters.resize(7);
  std::string stamp;
  for (size_t i = 0; i < characters.size(); ++i) {
    stamp += characters[i];
    // Index 0 also divides by 3, hence the first test. Breaks follow indexes 3 and 6, even at the
    // end of the text: "ABCDEFG" becomes "ABCD", "EFG" and a final break.
    if (i >= 1 && i % 3 == 0) stamp += "\n";
  }
  return stamp;
}

void PelbinExtensions::Init(const engine::Ref<ui::RectTransform>& tfm) {
  if (!tfm) return;
  tfm->anchoredPosition = {0, 0};
  tfm->rotationZ = 0;
  tfm->localScale = {1, 1};
}

void PelbinExtensions::SetParentDefaultScaleAndPosition(const engine::Ref<ui::RectTransform>& tfm,
                                                        const engine::Ref<engine::GameObject>& parent) {
  if (!tfm) return;
  // The parent changes first, because position and scale are relative to it and must be set
  // against the new one.
  tfm->Owner()->SetParent(parent);
  tfm->anchoredPosition = {0, 0};
  tfm->localScale = {1, 1};
}

void PelbinExtensions::DestroyAllChildren(const engine::Ref<engine::GameObject>& object) {
  if (!object) return;
  for (const auto& child : object->Children()) engine::Destroy(child);
}
