/*
 * Runs two independent queues, for images and for sprite renderers, through one template, Serve. A
 * new request is appended, and serving starts unless that queue is already busy. Serve works from
 * the front until the list is empty or a sheet must load; the load's callback records the sheet's
 * path and serves again, now finding the same request's sheet in the cache.
 */
#include "frame/loaders/image_loader.h"

#include "base/log/log.h"
#include "base/text/number_text.h"

namespace {

constexpr const char* kTargetMissing = "対象のイメージが見つかりません";
constexpr const char* kSheetCached = "キャッシュにマルチ画像を保存";
constexpr const char* kFromCache = "キャッシュから読み込み";

// Overloads that let Serve read the target from either kind of pack.
engine::Ref<ui::Image> TargetOf(const ImagePack& pack) { return pack.TargetImage; }
engine::Ref<SpriteRenderer> TargetOf(const SpritePack& pack) { return pack.TargetSprite; }

// The first cached sprite of that name, earliest load first; null when none has it.
std::shared_ptr<const ui::Sprite> FindByName(const PelbinExtensions::SpriteList& cache, const std::string& name) {
  for (const auto& sprite : cache)
    if (sprite && sprite->name == name) return sprite;
  return nullptr;
}

std::string NamesOf(const PelbinExtensions::SpriteList& cache) {
  std::string names = "[";
  for (size_t i = 0; i < cache.size(); ++i) {
    if (i > 0) names += ", ";
    names += cache[i] ? cache[i]->name : "";
  }
  return names + "]";
}

}  // namespace

void ImageLoader::Awake() { KeepFirstComponent(); }

void ImageLoader::LoadImageAsync(engine::Ref<ui::Image> _image, const std::string& _sheetpath,
                                 const std::string& _spritePath) {
  loadImageList.emplace_back(std::move(_image), _sheetpath, _spritePath);
  // The pass already under way, or the callback it waits for, reaches this request in turn;
  // starting another could load a sheet twice.
  if (isLoadingImage) return;
  isLoadingImage = true;
  ServeImageQueue();
}

void ImageLoader::LoadSpriteAsync(engine::Ref<SpriteRenderer> _sprite, const std::string& _sheetPath,
                                  const std::string& _spritePath) {
  loadSpriteList.emplace_back(std::move(_sprite), _sheetPath, _spritePath);
  if (isLoadingSprite) return;
  isLoadingSprite = true;
  ServeSpriteQueue();
}

void ImageLoader::ServeImageQueue() {
  Serve(loadImageList, cacheImageSheetPath, cacheImages, isLoadingImage, "Imageの読み込みを終了します", true,
        &ImageLoader::OnImageSheetLoaded);
}

void ImageLoader::ServeSpriteQueue() {
  Serve(loadSpriteList, cacheSpriteSheetPath, cacheSprites, isLoadingSprite, "Spriteの読み込みを終了します", false,
        &ImageLoader::OnSpriteSheetLoaded);
}

void ImageLoader::OnImageSheetLoaded() {
  base::log::Info(kSheetCached);
  // Recorded before serving again, or Serve would see a different path and reload the sheet. The
  // front is still the request that asked for it, as nothing is removed during a load.
  if (!loadImageList.empty()) cacheImageSheetPath = loadImageList.front().LoadSheetPath;
  base::log::Info("キャッシュImage:" + base::text::FormatInt(static_cast<long long>(cacheImages->size())));
  ServeImageQueue();
}

void ImageLoader::OnSpriteSheetLoaded() {
  base::log::Info(kSheetCached);
  if (!loadSpriteList.empty()) cacheSpriteSheetPath = loadSpriteList.front().LoadSheetPath;
  ServeSpriteQueue();
}

template <class Pack>
void ImageLoader::Serve(std::vector<Pack>& list, std::string& cachePath, const std::shared_ptr<SpriteList>& cache,
                        bool& isLoading, const char* finished, bool listOnHit, void (ImageLoader::*onSheetLoaded)()) {
  while (!list.empty()) {
    const Pack& first = list.front();
    auto target = TargetOf(first);
    if (!target) {
      base::log::Info(kTargetMissing);
      list.erase(list.begin());
      continue;
    }
    // Requests for sheets A, A, B cause two loads: the second A matches the recorded path.
    if (cachePath != first.LoadSheetPath) {
      if (!first.LoadSheetPath.empty()) {
        auto self = engine::RefTo(this);
        PelbinExtensions::LoadSplitSprites(cache, first.LoadSheetPath, [self, onSheetLoaded] {
          // The load may finish after this component is gone.
          if (self) (self.Get()->*onSheetLoaded)();
        });
        return;  // the request stays first until its sheet is in
      }
      // No sheet to load: served from what earlier sheets left in the cache.
      base::log::Warning("シートのアドレスが空のため、キャッシュから読み込みます");
      cachePath.clear();
    }
    base::log::Info(kFromCache);
    if (listOnHit) base::log::Info(NamesOf(*cache));
    target->sprite = FindByName(*cache, first.LoadSpritePath);
    list.erase(list.begin());
  }
  base::log::Info(finished);
  // Reached only with an empty queue; the return above keeps the flag set while a sheet is
  // pending.
  isLoading = false;
}
