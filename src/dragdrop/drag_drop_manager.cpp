/*
 * Keeps a board's id table in step with its panels and lays the panels out. Start publishes the
 * board and Init fills the table from where the objects lie or were saved; later drops change it
 * through SetPanelObject, which also refreshes widths and positions. IdManager runs parallel to
 * AllPanels, while a collecting panel also keeps its own list, of which the table shows one id.
 */
#include "dragdrop/drag_drop_manager.h"

#include <algorithm>
#include <cmath>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "dragdrop/board_geometry.h"
#include "dragdrop/board_prefs.h"

namespace {

const base::GlobalReset kReset{base::ResetPhase::State, [] { DragDropManager::DDM = {}; }};

int SiblingIndex(const engine::Ref<engine::GameObject>& object) {
  auto parent = object ? object->Parent() : engine::Ref<engine::GameObject>();
  if (!parent) return 0;
  const auto siblings = parent->Children();
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), object) - siblings.begin());
}

bool Contains(const engine::Ref<PanelSettings>& panel, ui::Vec2 point) {
  auto rect = panel ? panel->GetComponent<ui::RectTransform>() : engine::Ref<ui::RectTransform>();
  return rect && rect->ContainsCanvasPoint(point);
}

}  // namespace

// BeforeSetup runs before DDM is set and before the lists are read, so its handlers can still fill
// them. AfterSetup sees the finished table.
void DragDropManager::Start() {
  BeforeSetup.Invoke();
  DDM = engine::Ref<DragDropManager>(std::static_pointer_cast<DragDropManager>(shared_from_this()));
  // Objects are registered in sibling order, and ties keep their list order. A null or parentless
  // object counts as index 0.
  std::stable_sort(AllObjects.begin(), AllObjects.end(), [](const auto& a, const auto& b) {
    return SiblingIndex(a ? a->Owner() : engine::Ref<engine::GameObject>()) <
           SiblingIndex(b ? b->Owner() : engine::Ref<engine::GameObject>());
  });
  Init();
  AfterSetup.Invoke();
}

void DragDropManager::Init() {
  while (IdManager.size() < AllPanels.size()) IdManager.emplace_back();
  for (auto& object : AllObjects) {
    if (!object || !object->thisRT) continue;
    // The starting position and scale are taken before any drop scale or saved position is
    // applied; ObjectsReplacement later sends objects back to FirstPos.
    object->FirstPos = dragdrop::WorldPosition(*object->thisRT);
    object->FirstScale = object->thisRT->localScale;
    SetupDefaultPanel(*object);
    if (SaveStates && dragdrop::HasSavedPosition(object->Id)) LoadSavedPositions(*object);
  }
  if (SaveStates)
    for (auto& panel : AllPanels)
      if (panel && panel->ObjectReplacement == PanelSettings::ObjectReplace::MultiObjectMode) panel->LoadObjectsList();
}

void DragDropManager::SetupDefaultPanel(ObjectSettings& object) {
  const ui::Vec2 at = dragdrop::WorldPosition(*object.thisRT);
  for (size_t k = 0; k < AllPanels.size(); ++k) {
    if (!Contains(AllPanels[k], at)) continue;
    object.DefaultPanel = true;
    // The object is still marked as a default one, but its slot is left to LoadSavedPositions,
    // which Init calls next.
    if (SaveStates && dragdrop::HasSavedPosition(object.Id)) return;
    if (object.ScaleOnDropped) object.thisRT->localScale = object.DropScale;
    if (IsMultiPanel(static_cast<int>(k))) AllPanels[k]->SetMultiObject(object.Id);
    object.Dropped = true;
    SetPanelObject(static_cast<int>(k), object.Id);
  }
}

void DragDropManager::LoadSavedPositions(ObjectSettings& object) {
  if (object.Id.empty()) {
    auto owner = object.Owner();
    base::log::Error("Set the Id of <" + (owner ? owner->Name() : std::string()) +
                     "> Object to use save system with it!");
    return;
  }
  // The slot is not saved; it is worked out again from the panels that contain the saved point.
  const auto saved = dragdrop::LoadPosition(object.Id);
  if (!saved) return;
  dragdrop::SetWorldPosition(*object.thisRT, *saved);
  for (size_t k = 0; k < AllPanels.size(); ++k) {
    if (!Contains(AllPanels[k], *saved)) continue;
    if (object.ScaleOnDropped) object.thisRT->localScale = object.DropScale;
    SetPanelObject(static_cast<int>(k), object.Id);
    object.Dropped = true;
  }
}

// Glides and delayed refreshes are stopped before the lists are emptied, since they would
// otherwise go on working for the old contents. OnReturning is cleared because a set flag blocks
// pick-up and makes PanelDropTools refuse drops onto the object.
void DragDropManager::ClearBoard() {
  for (auto id : moves_) StopCoroutine(id);
  moves_.clear();
  for (auto& object : AllObjects)
    if (object) {
      object->CancelInvoke();
      object->OnReturning = false;
    }
  AllObjects.clear();
  AllPanels.clear();
  IdManager.clear();
}

// The last panel with this id wins. An empty result can mean no board, no such panel or an empty
// one.
std::string DragDropManager::GetPanelObject(const std::string& PanelId) {
  if (!DDM) return "";
  std::string found;
  for (size_t k = 0; k < DDM->AllPanels.size() && k < DDM->IdManager.size(); ++k)
    if (DDM->AllPanels[k] && DDM->AllPanels[k]->Id == PanelId) found = DDM->IdManager[k];
  return found;
}

std::string DragDropManager::GetObjectPanel(const std::string& ObjectId) {
  if (!DDM) return "";
  std::string found;
  for (size_t k = 0; k < DDM->AllPanels.size() && k < DDM->IdManager.size(); ++k) {
    const auto& panel = DDM->AllPanels[k];
    if (!panel) continue;
    // A collecting panel is searched through its list, because the table shows a single id for it
    // and would miss the objects underneath.
    const bool holds = DDM->IsMultiPanel(static_cast<int>(k))
                           ? std::find(panel->PanelIdManager.begin(), panel->PanelIdManager.end(), ObjectId) !=
                                 panel->PanelIdManager.end()
                           : DDM->IdManager[k] == ObjectId;
    if (holds) found = panel->Id;
  }
  return found;
}

std::vector<std::string> DragDropManager::GetPanelObjects(const std::string& PanelId) {
  if (!DDM) return {};
  std::vector<std::string> found;
  for (const auto& panel : DDM->AllPanels)
    if (panel && panel->Id == PanelId) found = panel->PanelIdManager;
  return found;
}

// The bound is exclusive and absolute: 1.00 and 1.03 match, 1.00 and 1.05 do not.
bool DragDropManager::Approximately(float valueA, float valueB) { return std::fabs(valueA - valueB) < 0.04f; }

// An empty id finds the first empty slot. An object covered in a collecting panel is not found, as
// the table does not show it.
int DragDropManager::SlotOf(const std::string& id) const {
  const auto it = std::find(IdManager.begin(), IdManager.end(), id);
  return it == IdManager.end() ? -1 : static_cast<int>(it - IdManager.begin());
}

std::vector<engine::Ref<ObjectSettings>> DragDropManager::ObjectsWithId(const std::string& id) const {
  std::vector<engine::Ref<ObjectSettings>> out;
  for (const auto& object : AllObjects)
    if (object && object->Id == id) out.push_back(object);
  return out;
}

bool DragDropManager::IsMultiPanel(int index) const {
  return index >= 0 && index < static_cast<int>(AllPanels.size()) && AllPanels[index] &&
         AllPanels[index]->ObjectReplacement == PanelSettings::ObjectReplace::MultiObjectMode;
}

// Writes one slot, then refreshes widths before positions, since the layout adds up the widths.
// allFilled runs after any write that leaves no empty slot, not just the one that filled the last,
// so its handler must bear repeated calls. An index outside the table is ignored.
void DragDropManager::SetPanelObject(int PanelIndex, const std::string& ObjectId) {
  if (PanelIndex < 0 || PanelIndex >= static_cast<int>(IdManager.size())) return;
  IdManager[PanelIndex] = ObjectId;
  ReflashPanelSize();
  if (std::find(IdManager.begin(), IdManager.end(), "") == IdManager.end() && hooks.allFilled) hooks.allFilled();
  ReflashPanelPositions();
}

// Clears repeated ids, keeping the first, and pulls the next id into the gap. With {a, a, b, ""},
// slot 1 takes b; slot 2 then repeats b and is emptied, giving {a, b, "", ""}.
void DragDropManager::ReflashIdManager() {
  std::vector<std::string> met;
  auto seen = [&](const std::string& id) { return std::find(met.begin(), met.end(), id) != met.end(); };
  for (size_t k = 0; k < IdManager.size(); ++k) {
    if (!seen(IdManager[k])) {
      met.push_back(IdManager[k]);
      continue;
    }
    IdManager[k] = "";
    if (k + 1 < IdManager.size() && !IdManager[k + 1].empty()) {
      IdManager[k] = IdManager[k + 1];
      met.push_back(IdManager[k + 1]);
    }
  }
}

void DragDropManager::ReflashPanelSize() {
  for (size_t k = 0; k < AllPanels.size() && k < IdManager.size(); ++k) {
    if (!AllPanels[k] || IdManager[k].empty()) continue;
    for (const auto& object : ObjectsWithId(IdManager[k])) {
      if (!object->thisRT) continue;
      const float width = object->thisRT->Size().x;
      // The hook replaces the direct width change. If several objects share the id, the last one's
      // width stays.
      if (hooks.setSize)
        hooks.setSize(*AllPanels[k], width);
      else if (auto rect = AllPanels[k]->GetComponent<ui::RectTransform>())
        rect->sizeDelta.x = width;
    }
  }
}

// Lays the frames side by side from the origin, and does nothing without an origin hook. With
// origin x -200 and three frames 150 wide, the first two are placed at -125 and 25; the third
// would end at 250, past 215, so it goes to -125 one step lower.
void DragDropManager::ReflashPanelPositions() {
  if (!hooks.origin) return;
  float sum = 0;
  bool wrapped = false;
  for (size_t k = 0; k < AllPanels.size(); ++k) {
    auto rect = AllPanels[k] ? AllPanels[k]->GetComponent<ui::RectTransform>() : engine::Ref<ui::RectTransform>();
    if (!rect) continue;
    const ui::Vec2 origin = hooks.origin();
    const float w = rect->Size().x;
    // The test on sum keeps a frame that is too wide by itself from wrapping when it already
    // starts a row.
    if (sum > 0 && sum + origin.x + w > kRowLimit) {
      sum = 0;
      wrapped = true;
    }
    const ui::Vec2 at{origin.x + sum + w / 2, wrapped ? origin.y - kRowStep : origin.y};
    rect->anchoredPosition = at;
    if (k < IdManager.size() && !IdManager[k].empty())
      for (const auto& object : ObjectsWithId(IdManager[k])) {
        if (!object->thisRT) continue;
        // The frame's anchored position is copied as it is, so object and frame need matching
        // parents and anchors to coincide.
        object->thisRT->anchoredPosition = at;
        object->thisRT->localScale = {1, 1};
        dragdrop::DrawLast(object->Owner());
      }
    sum += w;
  }
}
