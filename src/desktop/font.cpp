/*
 * Finds a font file, opens it at the sizes asked for and measures text with it. FontSet::Shared
 * keeps one set for the current file and replaces it when the lookup gives another file that
 * opens. Each set caches its fonts by size and its widths by size and text. InstallTextMeasurer
 * gives the UI a measurer that shares ownership of the set, and that measurer stays with its set
 * even if the shared one is replaced later.
 */
#include "desktop/font.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <vector>

#include "base/log/log.h"
#include "base/text/characters.h"
#include "engine/ui/graphic.h"

namespace desktop {
namespace {

// Japanese-capable fonts of Debian's font packages, most wanted first: Noto Sans CJK (its
// collection's first face is the Japanese one) draws English best.
constexpr std::array<std::string_view, 8> kPreferredFiles = {
    "NotoSansCJK-Regular.ttc",   "NotoSansCJKjp-Regular.otf", "ipagp.ttf",        "ipag.ttf",
    "fonts-japanese-gothic.ttf", "VL-PGothic-Regular.ttf",    "TakaoPGothic.ttf", "DroidSansFallbackFull.ttf",
};
constexpr size_t kMaxCachedWidths = 8192;

// A static inside a function is built on first use, so the override can be set even while other
// statics are being initialised.
std::filesystem::path& Override() {
  static std::filesystem::path file;
  return file;
}

std::vector<std::filesystem::path> FontFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    folders.emplace_back(std::filesystem::path(data) / "fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    folders.emplace_back(std::filesystem::path(home) / ".fonts");
  }
  folders.emplace_back("/usr/local/share/fonts");
  folders.emplace_back("/usr/share/fonts");
  return folders;
}

// Collects the first hit for each wanted name over all folders, then picks by preference. A
// NotoSansCJK-Regular.ttc in /usr/share/fonts thus beats an ipag.ttf in the home folder, while of
// two files with the same name the one in the earlier folder wins.
std::optional<std::filesystem::path> SearchFontFolders() {
  std::map<std::string, std::filesystem::path, std::less<>> found;
  for (const auto& folder : FontFolders()) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     error);
    // A folder that does not exist sets the error and is skipped; an error midway ends the walk of
    // that folder only.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      const std::string name = it->path().filename().string();
      for (auto wanted : kPreferredFiles)
        if (name == wanted && !found.count(name)) found.emplace(name, it->path());
    }
  }
  for (auto wanted : kPreferredFiles)
    if (auto it = found.find(wanted); it != found.end()) return it->second;
  return std::nullopt;
}

class TtfMeasurer : public ui::TextMeasurer {
 public:
  explicit TtfMeasurer(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}

  // The widest of the text's lines.
  float Width(const std::string& plainText, int fontSize) const override {
    int widest = 0;
    size_t begin = 0;
    // Runs at least once, so an empty text measures 0; a final newline adds an empty line, which
    // cannot change the maximum.
    while (true) {
      const size_t end = plainText.find('\n', begin);
      const std::string_view line =
          std::string_view(plainText).substr(begin, end == std::string::npos ? std::string::npos : end - begin);
      widest = std::max(widest, fonts_->Width(line, fontSize));
      if (end == std::string::npos) break;
      begin = end + 1;
    }
    return static_cast<float>(widest);
  }

 private:
  std::shared_ptr<FontSet> fonts_;
};

}  // namespace

std::optional<std::filesystem::path> FindFontFile() {
  if (!Override().empty()) return Override();
  if (const char* env = std::getenv("LEXIQUOR_FONT"); env && *env) return std::filesystem::path(env);
  // The folders are walked once per process, and a failed search is remembered too. The override
  // and the environment variable are read at every call.
  static const std::optional<std::filesystem::path> searched = SearchFontFolders();
  return searched;
}

void SetFontFile(std::filesystem::path file) { Override() = std::move(file); }

std::shared_ptr<FontSet> FontSet::Shared() {
  static std::shared_ptr<FontSet> shared;
  static std::set<std::filesystem::path> reported;
  const auto file = FindFontFile();
  if (!file) {
    // The empty path stands for "no font found" in the set of reported files.
    if (reported.insert(std::filesystem::path()).second)
      base::log::Warning("No Japanese font found: texts are not drawn. Install fonts-noto-cjk or set LEXIQUOR_FONT.");
    return nullptr;
  }
  if (shared && shared->File() == *file) return shared;
  auto candidate = std::shared_ptr<FontSet>(new FontSet(*file));
  // Opening one size tests the file before the candidate replaces the shared set; on failure the
  // earlier set stays stored and serves again if the lookup returns to its file.
  if (!candidate->At(40)) {
    if (reported.insert(*file).second)
      base::log::Warning("The font " + file->string() + " does not open: " + TTF_GetError());
    return nullptr;
  }
  shared = std::move(candidate);
  return shared;
}

// TTF_Init is counted, so each set pairs its own call with the TTF_Quit in the destructor, and two
// sets can overlap while one replaces the other.
FontSet::FontSet(std::filesystem::path file) : file_(std::move(file)) { TTF_Init(); }

FontSet::~FontSet() {
  // Fonts must close before TTF_Quit. Left to the member's own destruction, they would close after
  // it.
  fonts_.clear();
  TTF_Quit();
}

int FontSet::Clamp(int size) { return std::clamp(size, 1, 512); }

TTF_Font* FontSet::At(int size) {
  size = Clamp(size);
  auto it = fonts_.find(size);
  // A size that fails to open is cached as null and not tried again.
  if (it == fonts_.end()) it = fonts_.emplace(size, FontPtr(TTF_OpenFont(file_.c_str(), size))).first;
  return it->second.get();
}

int FontSet::Width(std::string_view text, int size) {
  if (text.empty()) return 0;
  size = Clamp(size);
  // The size is clamped first, so 0 and 1 share an entry. The string copy also supplies the
  // terminating zero that SDL_ttf needs and a view may lack.
  auto key = std::make_pair(size, std::string(text));
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  TTF_Font* font = At(size);
  int width = 0, height = 0;
  if (!font || TTF_SizeUTF8(font, key.second.c_str(), &width, &height) != 0) width = 0;
  // A full cache is emptied whole, which bounds its memory without tracking use; later calls
  // measure again.
  if (widths_.size() >= kMaxCachedWidths) widths_.clear();
  widths_.emplace(std::move(key), width);
  return width;
}

int FontSet::Ascent(int size) {
  TTF_Font* font = At(size);
  // Without a font the ascent is the size and the descent 0, so a line still takes up its nominal
  // height.
  return font ? TTF_FontAscent(font) : Clamp(size);
}

int FontSet::Descent(int size) {
  TTF_Font* font = At(size);
  return font ? TTF_FontHeight(font) - TTF_FontAscent(font) : 0;
}

int FontSet::BaselineRow(std::string_view line, int size) {
  TTF_Font* font = At(size);
  if (!font) return Ascent(size);
  int row = TTF_FontAscent(font);
  for (const auto& character : base::text::SplitCharacters(std::string(line))) {
    int top = 0;
    // The metric read is the glyph's highest row above the baseline: with an ascent of 40 and a
    // glyph reaching 43, the result is 43.
    if (TTF_GlyphMetrics32(font, base::text::CodePointOf(character), nullptr, nullptr, nullptr, &top, nullptr) == 0)
      row = std::max(row, top);
  }
  return row;
}

bool InstallTextMeasurer() {
  auto fonts = FontSet::Shared();
  if (!fonts) return false;
  ui::TextMeasurer::Install(std::make_shared<TtfMeasurer>(std::move(fonts)));
  return true;
}

}  // namespace desktop
