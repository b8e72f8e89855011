/*
 * Keeps recent event lines in one shared queue that outlives the component and redraws them joined
 * by line breaks.
 */
#include "battle_net/text_information.h"

#include "base/log/log.h"
#include "base/reset/global_reset.h"

void TextInformation::Add(const std::string& content) {
  base::log::Info("[Info] " + content);
  // A sixth line pushes the first out at the front.
  Queue.push_back(content);
  while (Queue.size() > static_cast<std::size_t>(MaxQueueCount)) Queue.pop_front();
}

void TextInformation::Refresh(ui::Text& text) {
  std::string joined;
  for (const auto& line : Queue) {
    if (!joined.empty()) joined += "\n";
    joined += line;
  }
  text.text = joined;
}

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { TextInformation::Queue.clear(); }};
}  // namespace
