#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "frame/loaders/latest_picture.h"

// The question panel of a battle question: the picture, two lines with the target word
// coloured in one of them, the title, and for a listening question its mark and its clip.
class BattleQuestionImageControl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _viewImageObj;
  engine::Ref<engine::GameObject> _switchbutton;
  engine::Ref<engine::GameObject> _selectButton;
  engine::Ref<engine::GameObject> _resultButton;
  engine::Ref<ui::Image> _quesIamge;
  engine::Ref<ui::Text> _quesEnglish;
  engine::Ref<ui::Text> _quesTranslate;
  engine::Ref<ui::Text> _quesInfo;
  std::string engStr;
  std::string playSoundPath;
  std::string answerStr;
  engine::Ref<ui::Button> _answerBtn;
  engine::RoutineId _questionCoroutine = 0;
  bool IsListening = false;
  engine::Ref<engine::GameObject> _ListeningMark;

  void Init(const std::string& _imagePath, const std::string& _quesTrans, const std::string& _quesEng,
            const std::string& _sPath, int _quesNumber, const std::string& _target, bool _Listening);
  void SetTitle(const std::string& _title);
  // Replays the clip of a listening question; nothing for the other kinds.
  void PlaySound();
  // The buzz: opens the answer overlay, unless the room's answer right is another player's.
  void PressAnswer();

 private:
  engine::Routine UnderLineAnimation();

  LatestPicture picture_;
};
