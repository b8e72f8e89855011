/*
 * Gives each load a number from a shared counter, so that a texture arriving late cannot show the
 * frame again.
 */
#include "frame/loaders/latest_picture.h"

#include "frame/pelbin/pelbin_extensions.h"

void LatestPicture::Load(const engine::Ref<ui::Image>& image, const std::string& address,
                         const engine::Ref<engine::GameObject>& frame) {
  if (frame) frame->SetActive(false);
  const int load = ++*latest_;
  // A weak pointer lets the callback notice that this object is gone and do nothing.
  PelbinExtensions::SetTextureAsync(image, address, [latest = std::weak_ptr<int>(latest_), load, frame] {
    const auto held = latest.lock();
    if (held && *held == load && frame) frame->SetActive(true);
  });
}
