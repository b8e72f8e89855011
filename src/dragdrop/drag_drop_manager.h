#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dragdrop/object_settings.h"
#include "dragdrop/panel_settings.h"
#include "engine/game_object.h"
#include "engine/ui/event.h"
#include "engine/ui/geometry.h"

// One board: its panels (slot k is panel k), its draggable objects, and the id table that
// says which object lies on which panel ("" for an empty panel).
class DragDropManager : public engine::Component {
 public:
  enum class Platforms { PC, Mobile };
  enum class DragModes { ChangeToMousePos, DoNotChange };

  // Filled by the board that owns the contents (the word-ordering question).
  struct Hooks {
    std::function<void()> allFilled;                     // every slot holds an id
    std::function<ui::Vec2()> origin;                    // where the first frame's left edge starts
    std::function<void(PanelSettings&, float)> setSize;  // a frame takes its tile's width
  };
  // A frame whose right edge would pass the limit starts the second row, one step lower.
  static constexpr float kRowLimit = 215;
  static constexpr float kRowStep = 65;

  static inline engine::Ref<DragDropManager> DDM;

  Platforms TargetPlatform = Platforms::PC;
  std::vector<engine::Ref<PanelSettings>> AllPanels;
  std::vector<engine::Ref<ObjectSettings>> AllObjects;
  // The parent of an object while it is dragged.
  engine::Ref<engine::GameObject> SecondCanvas;
  bool SaveStates = false;
  DragModes DraggingModes = DragModes::ChangeToMousePos;
  std::vector<std::string> IdManager;
  ui::Event<> BeforeSetup;
  ui::Event<> AfterSetup;
  Hooks hooks;
  // The last position of the pointer that drags, in canvas units.
  ui::Vec2 PointerPosition;

  void Init();
  // Empties the board for new contents: its glides and pending refreshes stop.
  void ClearBoard();

  static std::string GetPanelObject(const std::string& PanelId);
  static std::string GetObjectPanel(const std::string& ObjectId);
  static std::vector<std::string> GetPanelObjects(const std::string& PanelId);
  static bool Approximately(float valueA, float valueB);

  // The first slot holding `id`, or -1.
  int SlotOf(const std::string& id) const;
  // The live objects whose id is `id`.
  std::vector<engine::Ref<ObjectSettings>> ObjectsWithId(const std::string& id) const;
  bool IsMultiPanel(int index) const;

  void SetPanelObject(int PanelIndex, const std::string& ObjectId);
  void ReflashIdManager();
  void ReflashPanelSize();
  void ReflashPanelPositions();
  // Glides `target` to `targetPos` (canvas units) at `speed`; the glide ends at its target or
  // when the object is gone.
  void SmoothMove(engine::Ref<ObjectSettings> target, ui::Vec2 targetPos, float speed);

 protected:
  void Start() override;

 private:
  void SetupDefaultPanel(ObjectSettings& object);
  void LoadSavedPositions(ObjectSettings& object);
  std::vector<engine::RoutineId> moves_;
};
