/*
 * Loads an asset by type and address: the type picks a registered decoder, the address resolves to
 * a file, and the decoder turns its bytes into the object. Reading and decoding happen inside the
 * call to Load, and the result then goes to the callback through the engine's Post. Failures are
 * logged and passed on as null.
 */
#include "platform/assets/loader.h"

#include <fstream>
#include <iterator>
#include <map>

#include "platform/assets/catalog.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace platform::assets::detail {
namespace {

// A function-local static is built on first use, so decoders can be registered while other static
// objects are still being initialized.
std::map<std::type_index, ErasedDecoder>& Decoders() {
  static std::map<std::type_index, ErasedDecoder> decoders;
  return decoders;
}

std::shared_ptr<const void> LoadNow(std::type_index type, const std::string& address) {
  auto decoder = Decoders().find(type);
  if (decoder == Decoders().end()) {
    log::Error("No decoder for the asset type of '" + address + "'");
    return nullptr;
  }
  auto file = Resolve(address);
  if (!file) {
    log::Error("Unknown asset address: '" + address + "'");
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    log::Error("Asset file missing for '" + address + "': " + file->string());
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  // A decoder signals failure by returning null and puts the reason in the error text.
  auto asset = decoder->second(bytes, &error);
  if (!asset) log::Error("Asset '" + address + "' could not be read: " + error);
  return asset;
}

}  // namespace

// Registering a type again replaces its earlier decoder.
void RegisterDecoder(std::type_index type, ErasedDecoder decoder) { Decoders()[type] = std::move(decoder); }

void Load(std::type_index type, const std::string& address, std::function<void(std::shared_ptr<const void>)> done) {
  auto asset = LoadNow(type, address);
  // The callback is posted after a failure too, so it must be ready for a null asset.
  engine::Engine::Post([asset = std::move(asset), done = std::move(done)] { done(asset); });
}

}  // namespace platform::assets::detail
