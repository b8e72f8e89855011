/*
 * Turns tagged text into coloured runs with a single left-to-right scan. Characters gather in a
 * buffer while a stack holds the open colours, its top being the current one. A colour tag first
 * flushes the buffer as a run and then changes the stack. StripRichText joins the runs of the same
 * parse, so measured text and coloured text agree on what counts as a tag.
 */
#include "engine/ui/rich_text.h"

#include <map>

namespace ui {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexColor(const std::string& hex, Color* out) {
  if (hex.size() != 7 && hex.size() != 9) return false;
  // Alpha starts at 255, so the seven-character form is opaque. "#ff8000" fills 255, 128, 0 and
  // leaves the fourth value alone.
  int v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int hi = Hex(hex[i + 1]), lo = i + 2 < hex.size() ? Hex(hex[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    v[i / 2] = hi * 16 + lo;
  }
  *out = Color::Rgb(v[0], v[1], v[2], v[3] / 255.0f);
  return true;
}

}  // namespace

bool ColorByName(const std::string& name, Color* out) {
  static const std::map<std::string, Color> kNames = {
      {"aqua", Color::Rgb(0, 255, 255)},        {"black", Color::Rgb(0, 0, 0)},
      {"blue", Color::Rgb(0, 0, 255)},          {"brown", Color::Rgb(165, 42, 42)},
      {"cyan", Color::Rgb(0, 255, 255)},        {"darkblue", Color::Rgb(0, 0, 160)},
      {"green", Color::Rgb(0, 128, 0)},         {"grey", Color::Rgb(128, 128, 128)},
      {"lightblue", Color::Rgb(173, 216, 230)}, {"lime", Color::Rgb(0, 255, 0)},
      {"maroon", Color::Rgb(128, 0, 0)},        {"navy", Color::Rgb(0, 0, 128)},
      {"olive", Color::Rgb(128, 128, 0)},       {"orange", Color::Rgb(255, 165, 0)},
      {"purple", Color::Rgb(128, 0, 128)},      {"red", Color::Rgb(255, 0, 0)},
      {"silver", Color::Rgb(192, 192, 192)},    {"teal", Color::Rgb(0, 128, 128)},
      {"white", Color::Rgb(255, 255, 255)},     {"yellow", Color::Rgb(255, 255, 0)},
  };
  // Names match exactly, in lower case. On failure `out` is left untouched, which ParseRichText
  // relies on for its fallback colour.
  if (!name.empty() && name[0] == '#') return ParseHexColor(name, out);
  auto it = kNames.find(name);
  if (it == kNames.end()) return false;
  *out = it->second;
  return true;
}

std::vector<TextRun> ParseRichText(const std::string& text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack{base};
  std::string current;
  // Must run before the stack changes, because the run takes the colour on top. An empty buffer
  // adds no run, so adjacent tags leave no blank ones.
  auto flush = [&] {
    if (!current.empty()) runs.push_back({current, stack.back()});
    current.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string::npos) {
        const std::string tag = text.substr(i + 1, close - i - 1);
        if (tag.rfind("color=", 0) == 0) {
          flush();
          std::string value = tag.substr(6);
          if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
          // An unknown colour still pushes a copy of the outer one, so that its closing tag pops
          // this entry and not the outer colour.
          Color c = stack.back();
          ColorByName(value, &c);
          stack.push_back(c);
          i = close + 1;
          continue;
        }
        if (tag == "/color") {
          flush();
          // The base colour stays at the bottom, so a surplus closing tag is dropped without
          // emptying the stack.
          if (stack.size() > 1) stack.pop_back();
          i = close + 1;
          continue;
        }
        if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag.rfind("size=", 0) == 0 || tag == "/size") {
          i = close + 1;
          continue;
        }
      }
    }
    // Anything not recognised as a tag stays as text, one byte at a time. In "1 < 2 <b>x" the
    // first '<' is kept and the later <b> is still found.
    current += text[i++];
  }
  flush();
  return runs;
}

std::string StripRichText(const std::string& text) {
  std::string plain;
  for (const auto& run : ParseRichText(text, Color::White())) plain += run.text;
  return plain;
}

}  // namespace ui
