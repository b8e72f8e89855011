#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/time/date_time.h"
#include "core/entities/entity.h"
#include "core/entities/item_type.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/texture.h"
#include "frame/pelbin/popups.h"
#include "frame/pelbin/rich_text_color.h"
#include "frame/popup/popup_base.h"

// Helpers that every screen uses: popups by key, records by id, textures by address, rich-text
// colours, reward kinds and short date and text forms.
class PelbinExtensions {
 public:
  PelbinExtensions() = delete;

  using SpriteList = std::vector<std::shared_ptr<const ui::Sprite>>;

  // Creates a copy of the popup's template in a later frame, as a root of the active scene,
  // and hands its T to `onLoad`. A failed creation, or a template without a T on its root,
  // logs an error and calls nothing. Every call makes one more popup.
  template <class T>
  requires std::derived_from<T, PopupBase>
  static void Open(Popups popup, std::function<void(engine::Ref<T>)> onLoad) {
    OpenTemplate(popup, [popup, onLoad](const engine::Ref<engine::GameObject>& root) {
      auto component = root->GetComponent<T>();
      if (!component) {
        ReportMissingComponent(popup, typeid(T).name());
        return;
      }
      if (onLoad) onLoad(component);
    });
  }

  // The first record with `id`, else a new blank record with that id (the list is unchanged).
  template <class T>
  requires std::derived_from<T, Entity> && std::default_initializable<T>
  static T GetData(const std::vector<T>& targetList, int id) {
    for (const auto& item : targetList)
      if (item.Id == id) return item;
    T blank;
    blank.Id = id;
    return blank;
  }

  // Puts `target` in place of the first record with its id, or appends it when there is none.
  template <class T>
  requires std::derived_from<T, PlayerBaseEntity>
  static void SetPlayerData(std::vector<T>& targetList, const T& target) {
    for (auto& item : targetList)
      if (item.Id == target.Id) {
        item = target;
        return;
      }
    targetList.push_back(target);
  }

  // A uniformly drawn element; nothing for an empty list.
  template <class T>
  static std::optional<T> GetRandom(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  }

  // The element at `index`; nothing when `index` lies outside the array.
  template <class T>
  static std::optional<T> GetIfEnable(const std::vector<T>& array, int index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size()) return std::nullopt;
    return array[static_cast<size_t>(index)];
  }

  // Loads the texture at `imageName` into `img` in a later frame, then runs `onComplete`
  // (also when the load failed or the image is gone). An empty name logs "Path null Error"
  // and does nothing else.
  static void SetTextureAsync(const engine::Ref<ui::Image>& img, const std::string& imageName,
                              std::function<void()> onComplete);
  // Shows the whole texture on `img`; nothing when either is missing.
  static void SetTexture(const engine::Ref<ui::Image>& img, const std::shared_ptr<const ui::Texture>& texture);
  // Appends every sprite of the sheet at `sheetName` to `spr` in a later frame, then runs
  // `onComplete` (also when the load failed). An empty name logs "Path null Error" and does
  // nothing else. A list that is gone by then receives nothing.
  static void LoadSplitSprites(const std::shared_ptr<SpriteList>& spr, const std::string& sheetName,
                               std::function<void()> onComplete);

  // "<color=name>source</color>" with the colour's lower-case name.
  static std::string SetColor(const std::string& source, RichTextColor color);
  static std::string Blue(const std::string& source) { return SetColor(source, RichTextColor::Blue); }
  static std::string Yellow(const std::string& source) { return SetColor(source, RichTextColor::Yellow); }
  static std::string Red(const std::string& source) { return SetColor(source, RichTextColor::Red); }
  static std::string Orange(const std::string& source) { return SetColor(source, RichTextColor::Orange); }
  static std::string Green(const std::string& source) { return SetColor(source, RichTextColor::Green); }
  static std::string Cyan(const std::string& source) { return SetColor(source, RichTextColor::Cyan); }
  static std::string White(const std::string& source) { return SetColor(source, RichTextColor::White); }

  // Exact, case-sensitive member names; anything else is Unknown.
  static ItemType ConvertToItemType(std::string_view itemTypeStr);

  // "yy MM/dd": 2024-03-05 gives "24 03/05".
  static std::string YY_MM_DD(base::DateTime dateTime);
  // TimeUtil::GetDateTime(time).
  static base::DateTime ToDate(double time);
  // Up to 8 characters (9 or more are cut to 7), with a line break after the 4th and the 7th.
  static std::string ToStamp(const std::string& source);

  // Local position and rotation zero, scale one.
  static void Init(const engine::Ref<ui::RectTransform>& tfm);
  // Moves the object under `parent` at the parent's origin with scale one; rotation unchanged.
  static void SetParentDefaultScaleAndPosition(const engine::Ref<ui::RectTransform>& tfm,
                                               const engine::Ref<engine::GameObject>& parent);
  // Destroys every child of `object` at the end of the frame.
  static void DestroyAllChildren(const engine::Ref<engine::GameObject>& object);

 private:
  static void OpenTemplate(Popups popup, std::function<void(const engine::Ref<engine::GameObject>&)> onCreated);
  static void ReportMissingComponent(Popups popup, const char* typeName);
};
