#include "battle_net/text_information.h"

#include "platform/engine/global_reset.h"
#include "platform/log/log.h"

void TextInformation::Add(const std::string& content) {
  platform::log::Info("[Info] " + content);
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
const engine::GlobalReset kReset{engine::ResetPhase::State, [] { TextInformation::Queue.clear(); }};
}  // namespace
