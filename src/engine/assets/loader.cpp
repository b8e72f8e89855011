/*
 * Finds the decoder and file for an asset, reads and decodes it, and delivers the result through a
 * callback queued with the engine. Both ways of loading do the lookup on the calling thread and
 * differ in where the reading and decoding run. A type's decoder must be registered before its
 * first load; a failure is logged and reaches the callback as null.
 */
#include "engine/assets/loader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "base/log/log.h"
#include "engine/assets/catalog.h"
#include "engine/engine.h"

namespace assets::detail {
namespace {

std::map<std::type_index, ErasedDecoder>& Decoders() {
  static std::map<std::type_index, ErasedDecoder> decoders;
  return decoders;
}

// Holds its own copies, so a background job needs neither the decoder map nor the catalogue while
// it runs.
struct Source {
  ErasedDecoder decoder;
  std::filesystem::path file;
};

// The decoder and the file of an address; logs why when there is none.
std::optional<Source> Find(std::type_index type, const std::string& address) {
  auto decoder = Decoders().find(type);
  if (decoder == Decoders().end()) {
    base::log::Error("No decoder for the asset type of '" + address + "'");
    return std::nullopt;
  }
  auto file = Resolve(address);
  if (!file) {
    base::log::Error("Unknown asset address: '" + address + "'");
    return std::nullopt;
  }
  return Source{decoder->second, *file};
}

// The decoded asset, or nullptr with `failure` set to the error to log.
std::shared_ptr<const void> ReadAndDecode(const Source& source, const std::string& address, std::string& failure) {
  // Errors go back as text instead of being logged here, so the background path can hold them
  // until its completion function runs.
  std::ifstream in(source.file, std::ios::binary);
  if (!in) {
    failure = "Asset file missing for '" + address + "': " + source.file.string();
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto asset = source.decoder(bytes, &error);
  if (!asset) failure = "Asset '" + address + "' could not be read: " + error;
  return asset;
}

std::shared_ptr<const void> LoadNow(std::type_index type, const std::string& address) {
  auto source = Find(type, address);
  if (!source) return nullptr;
  std::string failure;
  auto asset = ReadAndDecode(*source, address, failure);
  if (!asset) base::log::Error(failure);
  return asset;
}

}  // namespace

void RegisterDecoder(std::type_index type, ErasedDecoder decoder) { Decoders()[type] = std::move(decoder); }

void Load(std::type_index type, const std::string& address, std::function<void(std::shared_ptr<const void>)> done) {
  // Reading and decoding block the caller; only the callback is put off.
  auto asset = LoadNow(type, address);
  engine::Engine::Post([asset = std::move(asset), done = std::move(done)] { done(asset); });
}

void LoadInBackground(std::type_index type, const std::string& address,
                      std::function<void(std::shared_ptr<const void>)> done) {
  auto source = Find(type, address);
  if (!source) {
    // A failed lookup is posted too, so the callback does not run inside this call.
    engine::Engine::Post([done = std::move(done)] { done(nullptr); });
    return;
  }
  engine::Engine::RunInBackground([source = std::move(*source), address, done = std::move(done)] {
    std::string failure;
    auto asset = ReadAndDecode(source, address, failure);
    // The job returns this function for the engine to run afterwards; logging and `done` belong
    // here, outside the decoding work.
    return std::function<void()>([asset = std::move(asset), failure = std::move(failure), done] {
      if (!asset) base::log::Error(failure);
      done(asset);
    });
  });
}

}  // namespace assets::detail
