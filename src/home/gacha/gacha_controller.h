#pragma once

#include "core/root/base_scene_controller.h"

// Controller of the "Gacha" scene: shows one gacha table of the master data, as a simulated
// draw and as its draw rates. Nothing is charged or granted.
class GachaController : public BaseSceneController {
 public:
  static constexpr const char* kDrawClosedLog = "ログを閉じました";
  static constexpr const char* kRatesClosedLog = "排出確率を閉じました";

  int gachaID = 1;

  // `_count` draws with replacement, listed in a message.
  void DrawGacha(int _count);
  // The gacha's name and each row's draw rate in percent, in a message.
  void OpenGachaDetail();
};
