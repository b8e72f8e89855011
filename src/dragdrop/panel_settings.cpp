/*
 * Keeps the ordered list of object ids on a panel and mirrors it in the save file, one key per
 * position. Adding and removing touch the save only while the manager's SaveStates is on. Loading
 * rebuilds the list from those keys and hands each id back to the manager for this panel.
 */
#include "dragdrop/panel_settings.h"

#include <algorithm>

#include "dragdrop/board_geometry.h"
#include "dragdrop/drag_drop_manager.h"
#include "platform/save/save_file.h"

bool PanelSettings::Saving() const {
  auto manager = DDM ? DDM : DragDropManager::DDM;
  return manager && manager->SaveStates;
}

void PanelSettings::SetMultiObject(const std::string& ObjectId) {
  PanelIdManager.push_back(ObjectId);
  if (Saving()) SaveObjectsList();
}

void PanelSettings::RemoveMultiObject(const std::string& ObjectId) {
  if (Saving() && !PanelIdManager.empty())
    platform::save::DeleteKey(Id + "&&" + std::to_string(PanelIdManager.size() - 1));
  const auto it = std::find(PanelIdManager.begin(), PanelIdManager.end(), ObjectId);
  if (it != PanelIdManager.end()) PanelIdManager.erase(it);
}

void PanelSettings::SaveObjectsList() const {
  platform::save::SaveBatch batch;
  for (size_t n = 0; n < PanelIdManager.size(); ++n) batch.String(Id + "&&" + std::to_string(n), PanelIdManager[n]);
  batch.Save();
}

void PanelSettings::LoadObjectsList() {
  auto manager = DDM ? DDM : DragDropManager::DDM;
  if (!manager) return;
  PanelIdManager.clear();
  // Positions are probed up to the number of objects the manager knows; a missing key is skipped,
  // not taken as the end of the list.
  for (size_t n = 0; n < manager->AllObjects.size(); ++n) {
    const std::string key = Id + "&&" + std::to_string(n);
    if (platform::save::KeyExists(key)) PanelIdManager.push_back(platform::save::LoadString(key));
  }
  // The loop walks a copy, so a call below that changes PanelIdManager cannot upset it.
  const auto listed = PanelIdManager;
  for (const auto& id : listed) {
    for (const auto& object : manager->ObjectsWithId(id)) dragdrop::DrawLast(object->Owner());
    for (size_t k = 0; k < manager->AllPanels.size(); ++k)
      if (manager->AllPanels[k] && manager->AllPanels[k]->Id == Id) manager->SetPanelObject(static_cast<int>(k), id);
  }
}
