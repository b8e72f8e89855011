#pragma once

#include <string>
#include <vector>

#include "dragdrop/board_geometry.h"
#include "dragdrop/drag_drop_manager.h"
#include "dragdrop/object_events.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/driver.h"
#include "engine/ui/graphic.h"
#include "support/engine_fixture.h"

// A word-ordering-like board: frames "panel<n>" and tiles "obj<n>" under "Canvas/Board", the
// manager on "DDM", a drag canvas above, frames laid out from (-190, 300).
class DragBoardFixture : public EngineFixture {
 protected:
  static constexpr float kTileWidth = 100;
  static constexpr float kTileHeight = 50;

  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = ui::CreateCanvas("Canvas");
    board_ = ui::CreateUiObject("Board", canvas_);
    ui::RectOf(board_)->Stretch();
    auto holder = engine::GameObject::Create("DDM");
    ddm_ = holder->AddComponent<DragDropManager>();
    ddm_->SecondCanvas = ui::CreateCanvas("DragCanvas", 10);
    ddm_->hooks.origin = [] { return ui::Vec2{-190, 300}; };
    ddm_->hooks.setSize = [](PanelSettings& panel, float w) { ui::RectOf(panel.Owner())->sizeDelta.x = w; };
    ddm_->hooks.allFilled = [this] { ++allFilled_; };
    engine::Engine::Step();  // the board starts empty, as in its scene
  }

  engine::Ref<PanelSettings> AddFrame(float width = kTileWidth) {
    auto frame = ui::CreateUiObject("panel" + std::to_string(ddm_->AllPanels.size()), board_);
    ui::RectOf(frame)->sizeDelta = {width, kTileHeight};
    auto panel = frame->AddComponent<PanelSettings>();
    panel->Id = frame->Name();
    panel->DDM = ddm_;
    ddm_->AllPanels.push_back(panel);
    ddm_->IdManager.emplace_back();
    ddm_->ReflashPanelPositions();
    return panel;
  }

  // A tile in the pool below the frames.
  engine::Ref<ObjectSettings> AddTile(float width = kTileWidth) {
    const int n = static_cast<int>(ddm_->AllObjects.size());
    auto tile = ui::CreateUiObject("obj" + std::to_string(n), board_);
    ui::RectOf(tile)->sizeDelta = {width, kTileHeight};
    ui::RectOf(tile)->anchoredPosition = {-300.0f + 120 * n, -400};
    tile->AddComponent<ui::Image>();
    auto settings = tile->AddComponent<ObjectSettings>();
    settings->DDM = ddm_;
    settings->Id = tile->Name();
    tile->AddComponent<ObjectEvents>();
    ddm_->AllObjects.push_back(settings);
    ddm_->Init();
    return settings;
  }

  ui::Vec2 FrameCentre(int k) const { return dragdrop::WorldPosition(*ui::RectOf(ddm_->AllPanels[k]->Owner())); }

  // Drags tile `id` to `to` as a player would, then lets the delayed refresh run.
  bool DragTo(const std::string& id, ui::Vec2 to) {
    const bool reached = ui::driver::Drag("Canvas/Board/" + id, to);
    engine::Engine::StepSeconds(0.2);
    return reached;
  }
  bool DragToFrame(const std::string& id, int k) { return DragTo(id, FrameCentre(k)); }

  // Tiles dragged one by one into frames 0, 1, ...
  void PlaceInOrder(const std::vector<std::string>& ids) {
    for (size_t k = 0; k < ids.size(); ++k) DragToFrame(ids[k], static_cast<int>(k));
  }

  engine::Ref<engine::GameObject> canvas_;
  engine::Ref<engine::GameObject> board_;
  engine::Ref<DragDropManager> ddm_;
  int allFilled_ = 0;
};
