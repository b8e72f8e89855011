#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace assets {

// Turns a file's bytes into an asset of one type; nullptr with `error` set on failure.
template <class T>
using Decoder = std::function<std::shared_ptr<const T>(const std::vector<std::uint8_t>& bytes, std::string* error)>;

namespace detail {
using ErasedDecoder =
    std::function<std::shared_ptr<const void>(const std::vector<std::uint8_t>& bytes, std::string* error)>;
void RegisterDecoder(std::type_index type, ErasedDecoder decoder);
void Load(std::type_index type, const std::string& address, std::function<void(std::shared_ptr<const void>)> done);
void LoadInBackground(std::type_index type, const std::string& address,
                      std::function<void(std::shared_ptr<const void>)> done);
}  // namespace detail

template <class T>
void RegisterDecoder(Decoder<T> decoder) {
  detail::RegisterDecoder(typeid(T), [decoder](const std::vector<std::uint8_t>& bytes, std::string* error) {
    return std::static_pointer_cast<const void>(decoder(bytes, error));
  });
}

// Loads the asset at `address` and hands it to `onComplete` in a later frame, or nullptr
// when the address is unknown, the file is missing or it does not decode (logged as an error).
template <class T>
void LoadAssetAsync(const std::string& address, std::function<void(std::shared_ptr<const T>)> onComplete) {
  detail::Load(typeid(T), address, [onComplete](std::shared_ptr<const void> asset) {
    if (onComplete) onComplete(std::static_pointer_cast<const T>(asset));
  });
}

// As LoadAssetAsync, but the file is read and decoded on a worker thread, so the frame that
// receives the asset only hands it over. The type's decoder must be safe to run off the
// main thread.
template <class T>
void LoadAssetInBackground(const std::string& address, std::function<void(std::shared_ptr<const T>)> onComplete) {
  detail::LoadInBackground(typeid(T), address, [onComplete](std::shared_ptr<const void> asset) {
    if (onComplete) onComplete(std::static_pointer_cast<const T>(asset));
  });
}

}  // namespace assets
