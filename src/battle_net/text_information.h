#pragma once

#include <deque>
#include <string>

#include "battle_net/status_refresh.h"

// The last network events of the battle, oldest first.
class TextInformation : public StatusRefresh {
 public:
  static constexpr int MaxQueueCount = 5;
  // Kept for the whole run, across scene changes.
  static inline std::deque<std::string> Queue;

  // Logs "[Info] " + content and keeps it among the last MaxQueueCount lines.
  static void Add(const std::string& content);

 protected:
  void Refresh(ui::Text& text) override;
};
