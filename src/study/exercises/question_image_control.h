#pragma once

#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

// The question screen: the picture, the Japanese sentence, and the English sentence revealed
// left to right while its voice plays, then shown with the target word highlighted.
class QuestionImageControl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _viewImageObj;  // the picture frame, shown once loaded
  engine::Ref<engine::GameObject> _switchbutton;  // the way to the choices
  engine::Ref<engine::GameObject> _resultButton;  // the way back to the result
  engine::Ref<ui::Image> _quesIamge;
  engine::Ref<ui::Text> _quesEnglish;    // receives the Japanese sentence
  engine::Ref<ui::Text> _quesTranslate;  // receives the English sentence and its reveal
  std::string engStr;
  std::string playSoundPath;
  std::string answerStr;

  // `_quesEng` is the Japanese sentence and `_quesTrans` the English one. A reveal still
  // running from the question before ends here.
  void Init(const std::string& _imagePath, const std::string& _soundPath, const std::string& _quesEng,
            const std::string& _quesTrans, const std::string& _answer);
  // Stops every effect, then plays the voice.
  void PlaySound();
  // One "_" per character of `_value`.
  static std::string GetCharCountTranslation(const std::string& _value);

 private:
  engine::Routine UnderLineAnimation();

  engine::RoutineId reveal_ = 0;
  std::uint64_t pictureRequest_ = 0;  // the newest picture load; older completions are ignored
};
