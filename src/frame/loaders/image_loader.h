#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/root/persistent_singleton.h"
#include "frame/loaders/image_pack.h"
#include "frame/pelbin/pelbin_extensions.h"

// Puts single sprites, picked by name out of sprite sheets, into UI images and sprite
// renderers. Each kind of target has its own queue, served one request at a time; a queue
// remembers the sheet it loaded last, so a run of requests for one sheet loads it once. The
// sprites of every sheet loaded stay cached, earliest first. Kept across scenes; a later
// duplicate loses only this component.
class ImageLoader : public PersistentSingleton<ImageLoader> {
 public:
  // Queue a request and return at once; the target changes its sprite when served. A name
  // that no cached sprite has leaves the target without a sprite.
  void LoadImageAsync(engine::Ref<ui::Image> _image, const std::string& _sheetpath, const std::string& _spritePath);
  void LoadSpriteAsync(engine::Ref<SpriteRenderer> _sprite, const std::string& _sheetPath,
                       const std::string& _spritePath);

 protected:
  void Awake() override;

 private:
  using SpriteList = PelbinExtensions::SpriteList;

  void ServeImageQueue();
  void ServeSpriteQueue();
  void OnImageSheetLoaded();
  void OnSpriteSheetLoaded();
  // Serves requests until the queue is empty, or until it waits for a sheet whose load then
  // calls `onSheetLoaded`. `listOnHit` also logs the cache's names for a request it serves.
  template <class Pack>
  void Serve(std::vector<Pack>& list, std::string& cachePath, const std::shared_ptr<SpriteList>& cache, bool& isLoading,
             const char* finished, bool listOnHit, void (ImageLoader::*onSheetLoaded)());

  std::vector<SpritePack> loadSpriteList;
  std::vector<ImagePack> loadImageList;
  std::string cacheSpriteSheetPath;  // "" until a sheet was loaded
  std::string cacheImageSheetPath;
  std::shared_ptr<SpriteList> cacheSprites = std::make_shared<SpriteList>();
  std::shared_ptr<SpriteList> cacheImages = std::make_shared<SpriteList>();
  bool isLoadingSprite = false;
  bool isLoadingImage = false;
};
