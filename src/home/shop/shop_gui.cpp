/*
 * Builds the shop scene in code: the background and titles, the list of items, and the buy window
 * above them. The builders fill the public fields of one `ShopManager`, which later works only
 * through those fields. A tap on an item calls `SetItem`; the purchase buttons get no listener
 * here, because `SetItem` binds them anew for each pick.
 */
#include "home/shop/shop_gui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/popup/panel_fit.h"
#include "home/shop/shop_manager.h"

namespace {

using screen_layout::AddButton;
using screen_layout::AddImage;
using screen_layout::AddText;

// `item` is the number by which `SetItem`, the picture lookup and the shop's offers know the
// entry; the position in the table decides only the place in the list.
struct Entry {
  const char* name;
  const char* title;
  const char* detail;
  int item;
  ui::Color color;
};

const Entry kEntries[] = {
    {"LifeItem", "ライフ", "試験やバトルに挑戦できます", 0, palette::kShopLife},
    {"PaperItem", "カンニングペーパー", "試験時間を延ばせます", 1, palette::kShopPaper},
    {"SpecialPlanItem", "スペシャルプラン", "全問題解放＋広告削除", 2, palette::kShopSpecialPlan},
    {"AdBlockItem", "広告削除", "ゲーム内広告を削除します", 3, palette::kShopAdBlock},
};

// One item entry: its picture, name and a short line; the plans also get a "購入済み" tag.
void AddEntry(const engine::Ref<engine::GameObject>& list, const Entry& entry, float y,
              const engine::Ref<ShopManager>& shop) {
  auto button = AddButton(list, entry.name, entry.title, {0.5f, 1}, {960, 250}, {0, y}, entry.color);
  ui::RectOf(button.label->Owner())->Place({0, 0.5f}, {620, 90}, {570, 36});
  button.label->alignment = ui::TextAnchor::MiddleLeft;
  button.label->fontSize = 56;
  auto detail =
      AddText(button.object, "Detail", entry.detail, 38, {0, 0.5f}, {620, 70}, {570, -50}, ui::TextAnchor::MiddleLeft);
  detail->color = ui::Color::White();
  auto icon = AddImage(button.object, "Icon", {0, 0.5f}, {180, 180}, {140, 0});
  PelbinExtensions::SetTextureAsync(icon, ShopManager::ItemImagePath(entry.item), nullptr);
  // Keeps a copy of the item number rather than a reference to `entry`, and asks the Ref for the
  // manager at the time of the tap.
  button.button->onClick.AddListener([shop, item = entry.item] {
    if (auto* manager = shop.Get()) manager->SetItem(item);
  });

  // Only the two plans can be owned, so only their buttons and tags are stored for
  // `ShowOwnedPlans` to switch.
  if (entry.item == shop_offers::kAllUnlockItem || entry.item == shop_offers::kAdBlockItem) {
    auto owned = AddText(button.object, "Owned", ShopManager::kOwnedLabel, 40, {1, 1}, {240, 70}, {-140, -45});
    owned->color = ui::Color::White();
    // Starts hidden; the tag appears when `ShowOwnedPlans` finds the plan's flag in the record.
    owned->Owner()->SetActive(false);
    if (entry.item == shop_offers::kAllUnlockItem) {
      shop->_specialPlanButton = button.button;
      shop->_specialPlanOwned = owned->Owner();
    } else {
      shop->_adBlockButton = button.button;
      shop->_adBlockOwned = owned->Owner();
    }
  }
}

// The buy window over the list: picture, description, up to three purchase buttons, close.
void BuildBuyWindow(const engine::Ref<engine::GameObject>& canvas, const engine::Ref<ShopManager>& shop) {
  auto window = ui::CreateUiObject("BuyWindow", canvas);
  ui::RectOf(window)->Stretch();
  // The dimmer is created before the panel so that it lies behind the panel and over the list.
  auto dimmer = ui::CreateUiObject("Dimmer", window);
  ui::RectOf(dimmer)->Stretch();
  dimmer->AddComponent<ui::Image>()->color = palette::kDimmer;
  auto panel = ui::CreateUiObject("Panel", window);
  ui::RectOf(panel)->Place({0.5f, 0.5f}, {920, 1200}, {0, -40});
  panel->AddComponent<ui::Image>()->color = palette::kPanel;

  auto close = screen_layout::AddCornerClose(panel);
  close->onClick.AddListener([shop] {
    if (auto* manager = shop.Get()) manager->CloseWindow();
  });
  shop->_itemImage = AddImage(panel, "ItemImage", {0.5f, 1}, {280, 280}, {0, -210});
  shop->_itemText = AddText(panel, "ItemText", "", 46, {0.5f, 1}, {820, 170}, {0, -450});

  // Pointers to the manager's fields, so the loop can fill them in order. Index 0 must be purchase
  // button 1, as `SetItem` and `ItemDiscription` number them the same way.
  engine::Ref<ui::Button>* buttons[] = {&shop->_itemBuyButton, &shop->_itemBuyButton2, &shop->_itemBuyButton3};
  engine::Ref<ui::Text>* labels[] = {&shop->_itemBuyText1, &shop->_itemBuyText2, &shop->_itemBuyText3};
  for (int i = 0; i < 3; ++i) {
    // The buttons land at -650, -840 and -1030; at 170 high they leave 20 between them. Their
    // labels stay empty until an item is picked.
    auto buy = AddButton(panel, "BuyButton" + std::to_string(i + 1), "", {0.5f, 1}, {640, 170},
                         {0, -650 - 190 * static_cast<float>(i)}, palette::kAccept);
    buy.label->fontSize = 44;
    *buttons[i] = buy.button;
    *labels[i] = buy.label;
  }
  auto fit = window->AddComponent<PanelFit>();  // as tall as the buttons the item has
  fit->panel = panel;
  // Equals the space under the third button in the full panel: 1200 - (1030 + 170 / 2).
  fit->gap = 85;
  shop->_buyWindow = window;
  window->SetActive(false);
}

}  // namespace

void BuildShopScene() {
  auto canvas = ui::CreateCanvas("Canvas");
  canvas->AddComponent<ui::Image>()->color = palette::kSceneBackground;
  // Created before the list and the window, since both builders write into its fields.
  auto shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();

  AddText(canvas, "Title", "ショップ", 80, {0.5f, 1}, {1000, 130}, {0, -290});
  AddText(canvas, "Guide", "宝石をアイテムと交換できます", 42, {0.5f, 1}, {1000, 80}, {0, -400});
  auto list = ui::CreateUiObject("Items", canvas);
  ui::RectOf(list)->Stretch(0, 0, 0, 480);
  // Entries 250 high at a step of 300 leave 50 between them: -125, -425, -725 and -1025. The first
  // offset is half an entry, so the list begins at its top edge.
  float y = -125;
  for (const auto& entry : kEntries) {
    AddEntry(list, entry, y, shop);
    y -= 300;
  }
  BuildBuyWindow(canvas, shop);
}
