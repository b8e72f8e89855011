/*
 * Holds the one measurer behind Text::PreferredWidth, starting with a built-in estimate. Rich text
 * is stripped before measuring, so its tags add no width.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/rich_text.h"

namespace ui {
namespace {

class EstimateMeasurer : public TextMeasurer {
 public:
  float Width(const std::string& plainText, int fontSize) const override {
    float width = 0;
    for (size_t i = 0; i < plainText.size();) {
      const auto c = static_cast<unsigned char>(plainText[i]);
      // The UTF-8 lead byte gives the character's length, so "aé" at size 40 measures 20 + 40 =
      // 60.
      const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      width += length == 1 ? fontSize * 0.5f : static_cast<float>(fontSize);
      i += length;
    }
    return width;
  }
};

std::shared_ptr<const TextMeasurer>& Installed() {
  static std::shared_ptr<const TextMeasurer> measurer = std::make_shared<EstimateMeasurer>();
  return measurer;
}

}  // namespace

// Null puts the estimate back. Don't keep a reference from Current() across this call, which may
// free the old measurer.
void TextMeasurer::Install(std::shared_ptr<const TextMeasurer> measurer) {
  Installed() = measurer ? std::move(measurer) : std::make_shared<EstimateMeasurer>();
}

const TextMeasurer& TextMeasurer::Current() { return *Installed(); }

float Text::PreferredWidth() const {
  return TextMeasurer::Current().Width(richText ? StripRichText(text) : text, fontSize);
}

}  // namespace ui
