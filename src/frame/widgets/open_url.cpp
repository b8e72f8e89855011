/*
 * Opens a configured link from a button. The listener reads setURL at the press, so it may still
 * be changed through the returned reference.
 */
#include "frame/widgets/open_url.h"

#include "engine/ui/controls.h"
#include "platform/device/device.h"

void OpenUrl::OpenLink() { platform::device::OpenURL(setURL); }

engine::Ref<OpenUrl> BindOpenUrl(const engine::Ref<engine::GameObject>& button, const std::string& url) {
  auto link = button->AddComponent<OpenUrl>();
  if (!url.empty()) link->setURL = url;
  if (auto b = button->GetComponent<ui::Button>())
    b->onClick.AddListener([link] {
      if (auto* l = link.Get()) l->OpenLink();
    });
  return link;
}
