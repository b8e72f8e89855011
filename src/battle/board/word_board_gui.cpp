#include "battle/battle_parts_gui.h"
#include "battle/board/battle_select_question.h"
#include "battle/board/tile_width_fit.h"
#include "dragdrop/object_events.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/layout/metrics.h"
#include "frame/layout/palette.h"
#include "frame/layout/screen_layout.h"

namespace battle_scene {
namespace {

// The board is laid out in its own units (tiles from x = -188, frames from (-190, 135)) and
// scaled up to the portrait canvas.
constexpr float kBoardScale = 2.4f;
constexpr ui::Vec2 kBoardCentre{0, -34};
constexpr ui::Vec2 kTileSize{100, 50};
// Small enough that the longest shipped sentence stands in two rows of frames.
constexpr float kTilePadding = 12;
constexpr int kTileFontSize = 22;
constexpr ui::Vec2 kFirstTilePosition{BattleSelectQuestion::kTileRowLeft, -20};
constexpr ui::Vec2 kFrameOrigin{-190, 135};

constexpr float kEdge = 2;

// A fill inside a tile's or frame's edge, so tiles standing edge to edge stay apart.
void AddFace(const engine::Ref<engine::GameObject>& object, ui::Color color) {
  auto face = ui::CreateUiObject("Face", object);
  ui::RectOf(face)->Stretch(kEdge, kEdge, kEdge, kEdge);
  auto image = face->AddComponent<ui::Image>();
  image->color = color;
  image->raycastTarget = false;
}

// A layer placed and scaled like the board, so a tile keeps its size when moved onto it.
engine::Ref<engine::GameObject> AddBoardLayer(const engine::Ref<engine::GameObject>& parent, const std::string& name) {
  auto layer = ui::CreateUiObject(name, parent);
  auto rect = ui::RectOf(layer);
  rect->Place({0.5f, 0.5f}, {400, 440}, kBoardCentre);
  rect->localScale = {kBoardScale, kBoardScale};
  return layer;
}

BattleSelectQuestion::ObjectTemplate TileTemplate(engine::Ref<DragDropManager> manager) {
  return [manager](const engine::Ref<engine::GameObject>& parent) {
    auto tile = ui::CreateUiObject("Tile", parent);
    ui::RectOf(tile)->Place({0.5f, 0.5f}, kTileSize, kFirstTilePosition);
    tile->AddComponent<ui::Image>()->color = palette::kWordTileEdge;
    AddFace(tile, palette::kWordTile);
    auto label = screen_layout::AddText(tile, "Text", "", kTileFontSize, {0.5f, 0.5f}, kTileSize, {0, 0});
    ui::RectOf(label->Owner())->Stretch();
    label->color = ui::Color::White();
    label->wrap = false;
    label->richText = false;
    auto settings = tile->AddComponent<ObjectSettings>();
    settings->DDM = manager;
    tile->AddComponent<ObjectEvents>();
    tile->AddComponent<BattleSelectWardContent>()->_targetText = label;
    auto fit = tile->AddComponent<TileWidthFit>();
    fit->text = label;
    fit->padding = kTilePadding;
    return tile;
  };
}

BattleSelectQuestion::ObjectTemplate FrameTemplate(engine::Ref<DragDropManager> manager) {
  return [manager](const engine::Ref<engine::GameObject>& parent) {
    auto frame = ui::CreateUiObject("Frame", parent);
    ui::RectOf(frame)->Place({0.5f, 0.5f}, kTileSize, {0, 0});
    auto image = frame->AddComponent<ui::Image>();
    image->color = palette::kBoardSlotEdge;
    image->raycastTarget = false;  // tiles lie on it
    AddFace(frame, palette::kBoardSlot);
    frame->AddComponent<PanelSettings>()->DDM = manager;
    frame->AddComponent<BattleSelectFlame>()->_targetRect = ui::RectOf(frame);
    return frame;
  };
}

}  // namespace

engine::Ref<BattleSelectQuestion> BuildWordBoard(const engine::Ref<engine::GameObject>& parent) {
  auto root = ui::CreateUiObject("WordBoard", parent);
  ui::RectOf(root)->Stretch();

  auto board = AddBoardLayer(root, "Board");
  auto backdrop = screen_layout::AddImage(board, "Backdrop", {0.5f, 0.5f}, {400, 316}, {0, 4});
  backdrop->color = palette::kBoardBackdrop;
  backdrop->preserveAspect = false;
  auto content = ui::CreateUiObject("Content", board);
  ui::RectOf(content)->Stretch();

  auto manager = ui::CreateUiObject("DDM", root)->AddComponent<DragDropManager>();
  manager->TargetPlatform = DragDropManager::Platforms::PC;  // the left button and every touch

  auto answer = screen_layout::AddButton(root, "AnswerButton", "こたえる", {0.5f, 0.5f}, metrics::kPairButton,
                                         {0, -447}, palette::kAccept);
  answer.button->interactable = false;
  screen_layout::RemoveClickSound(answer.button);  // the verdict sounds
  // Drawn above the board and its button while a tile is dragged.
  manager->SecondCanvas = AddBoardLayer(root, "DragLayer");

  auto question = root->AddComponent<BattleSelectQuestion>();
  question->_ddManager = manager;
  question->_createNode = TileTemplate(manager);
  question->_createFlame = FrameTemplate(manager);
  question->_targetCreateFlame = content;
  question->_createFirstNodePosition = kFirstTilePosition;
  question->_createFirstFlamePosition = kFrameOrigin;
  question->_answerBtn = answer.button;
  answer.button->onClick.AddListener([question] {
    if (question) question->CheckWard();
  });
  return question;
}

}  // namespace battle_scene
