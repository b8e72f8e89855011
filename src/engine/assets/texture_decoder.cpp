/*
 * Turns PNG headers and JSON sheets into textures and sprites that carry sizes and rectangles but
 * no pixels. The two load functions register the decoders on first use and pass the work to the
 * asset loader. A decoder sees only bytes, so the file path is added afterwards to a copy of the
 * decoded texture. A sheet resolves its texture's address itself and reads just the head of that
 * file.
 */
#include "engine/assets/texture_decoder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/catalog.h"
#include "engine/assets/loader.h"

namespace assets {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the header chunk's length and type, then its width and height.
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 13;

// The caller must have checked that four bytes exist from `at`. The bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian32(const std::vector<std::uint8_t>& bytes, size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

// A file shorter than `count` gives only the bytes it has and an unopened one gives none;
// DecodePng then refuses both by length.
std::vector<std::uint8_t> ReadHead(const std::filesystem::path& file, size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// The fallback covers only a missing key. A key holding something other than a number gives
// nothing, so a pivotX of "left" fails the sprite while an absent one becomes 0.5.
std::optional<float> Number(const nlohmann::json& object, const char* key, std::optional<float> fallback = {}) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) return std::nullopt;
  return it->get<float>();
}

// The caller names T because the arguments say nothing about it. `error` may be null.
template <class T>
std::shared_ptr<const T> Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return nullptr;
}

std::shared_ptr<const ui::Sprite> ReadSprite(const nlohmann::json& entry,
                                             const std::shared_ptr<const ui::Texture>& texture, std::string* error) {
  if (!entry.is_object()) return Fail<ui::Sprite>(error, "a sprite entry is not an object");
  auto name = entry.find("name");
  if (name == entry.end() || !name->is_string() || name->get<std::string>().empty())
    return Fail<ui::Sprite>(error, "a sprite has no name");
  const auto x = Number(entry, "x"), y = Number(entry, "y");
  const auto width = Number(entry, "width"), height = Number(entry, "height");
  const auto pivotX = Number(entry, "pivotX", 0.5f), pivotY = Number(entry, "pivotY", 0.5f);
  const std::string label = "sprite '" + name->get<std::string>() + "'";
  if (!x || !y || !width || !height || !pivotX || !pivotY) return Fail<ui::Sprite>(error, label + " lacks a number");
  // The far edge may touch the border: in a texture 128 wide, x 64 with width 64 passes, and x 65
  // with the same width is refused.
  if (*x < 0 || *y < 0 || *width <= 0 || *height <= 0 || *x + *width > static_cast<float>(texture->width) ||
      *y + *height > static_cast<float>(texture->height))
    return Fail<ui::Sprite>(error, label + " lies outside the texture");
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->texture = texture;
  sprite->rect = {*x, *y, *width, *height};
  sprite->pivot = {*pivotX, *pivotY};
  sprite->name = name->get<std::string>();
  return sprite;
}

void EnsureDecoders() {
  // The static initialiser runs once, even with several threads; the comma turns the void call
  // into a value for the flag.
  static const bool registered = (RegisterTextureDecoders(), true);
  (void)registered;
}

}  // namespace

std::shared_ptr<const ui::Texture> DecodePng(const std::vector<std::uint8_t>& bytes, std::string* error) {
  // The length check comes first because the reads below reach byte 23.
  if (bytes.size() < kHeaderBytes || !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
    return Fail<ui::Texture>(error, "not a PNG file");
  if (BigEndian32(bytes, 8) != 13 || std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
    return Fail<ui::Texture>(error, "PNG without a header chunk");
  const std::uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
  constexpr auto kMax = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
  // The texture holds its size as int, so a width of 3000000000, though it fits the 32-bit field,
  // must be refused before the cast.
  if (width == 0 || height == 0 || width > kMax || height > kMax)
    return Fail<ui::Texture>(error, "PNG with an invalid size");
  auto texture = std::make_shared<ui::Texture>();
  texture->width = static_cast<int>(width);
  texture->height = static_cast<int>(height);
  return texture;
}

std::shared_ptr<const ui::SpriteSheet> DecodeSpriteSheet(const std::vector<std::uint8_t>& bytes, std::string* error) {
  // The last argument turns exceptions off; broken JSON comes back as a discarded value, tested
  // next.
  const auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object())
    return Fail<ui::SpriteSheet>(error, "sprite sheet is not a JSON object");
  auto textureAddress = json.find("texture");
  auto entries = json.find("sprites");
  if (textureAddress == json.end() || !textureAddress->is_string())
    return Fail<ui::SpriteSheet>(error, "sprite sheet names no texture");
  if (entries == json.end() || !entries->is_array())
    return Fail<ui::SpriteSheet>(error, "sprite sheet lists no sprites");

  const auto file = Resolve(textureAddress->get<std::string>());
  if (!file)
    return Fail<ui::SpriteSheet>(error, "unknown texture address '" + textureAddress->get<std::string>() + "'");
  std::string pngError;
  auto decoded = DecodePng(ReadHead(*file, kHeaderBytes), &pngError);
  if (!decoded) return Fail<ui::SpriteSheet>(error, "texture " + file->string() + ": " + pngError);
  // The decoded texture is const, so the path goes into a copy, which all the sprites below then
  // share.
  auto texture = std::make_shared<ui::Texture>(*decoded);
  texture->file = *file;

  auto sheet = std::make_shared<ui::SpriteSheet>();
  for (const auto& entry : *entries) {
    auto sprite = ReadSprite(entry, texture, error);
    // One bad entry fails the whole sheet; ReadSprite has already filled in `error`.
    if (!sprite) return nullptr;
    sheet->sprites.push_back(std::move(sprite));
  }
  return sheet;
}

void RegisterTextureDecoders() {
  RegisterDecoder<ui::Texture>(DecodePng);
  RegisterDecoder<ui::SpriteSheet>(DecodeSpriteSheet);
}

void LoadTextureAsync(const std::string& address, std::function<void(std::shared_ptr<const ui::Texture>)> onComplete) {
  EnsureDecoders();
  // Resolved at the time of the request and captured, as the decoded texture does not know its
  // file.
  const auto file = Resolve(address);
  LoadAssetAsync<ui::Texture>(address, [file, onComplete](std::shared_ptr<const ui::Texture> decoded) {
    std::shared_ptr<const ui::Texture> texture;
    // If either the decoding or the address failed, `texture` stays null and the callback still
    // runs.
    if (decoded && file) {
      auto withFile = std::make_shared<ui::Texture>(*decoded);
      withFile->file = *file;
      texture = std::move(withFile);
    }
    if (onComplete) onComplete(texture);
  });
}

void LoadSpriteSheetAsync(const std::string& address,
                          std::function<void(std::shared_ptr<const ui::SpriteSheet>)> onComplete) {
  EnsureDecoders();
  LoadAssetAsync<ui::SpriteSheet>(address, std::move(onComplete));
}

}  // namespace assets
