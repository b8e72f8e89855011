#pragma once

#include <functional>
#include <string>

#include "engine/ui/graphic.h"
#include "frame/popup/popup_base.h"

// The confirm popup of an exam: its heading, the rules line with the time limit, the time
// boost (+10 s by a rewarded video or one cheat paper) and the OK that starts the run.
class PopupExamComfirm : public PopupBase {
 public:
  engine::Ref<ui::Text> _text;
  engine::Ref<ui::Text> _viewmessage;
  engine::Ref<engine::GameObject> TimeBoostBtn;      // the entry to the boost menu
  engine::Ref<engine::GameObject> TimeBoostObj;      // the mark of an obtained boost
  engine::Ref<engine::GameObject> TimeBoostMenuObj;  // the boost menu
  engine::Ref<ui::Button> _adboostBtn;
  engine::Ref<ui::Button> _cheetBoostBtn;
  engine::Ref<ui::Button> _boostOpenBtn;
  bool isTimeBoostObj = false;

  // `_examlevel` is the grade, `_message` the heading, `_action` the start run on OK.
  void Init(int _examlevel, const std::string& _message, std::function<void()> _action);
  // Opens or closes the boost menu.
  void SwitchTimeBoostObj();

 private:
  // The boost for the next run; the popup shows it while it exists.
  static void GrantBoost(engine::Ref<PopupExamComfirm> popup);
  void ShowBoosted();
  void PayPaperForBoost();

  int examIndex_ = 0;
};
