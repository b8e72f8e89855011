#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "frame/loaders/latest_picture.h"

// The question panel of a run: the picture, the English sentence and its translation.
class ExamQuestionImageControl : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _viewImageObj;  // the picture frame, shown once loaded
  engine::Ref<engine::GameObject> _switchbutton;
  engine::Ref<engine::GameObject> _selectButton;
  engine::Ref<engine::GameObject> _resultButton;
  engine::Ref<ui::Image> _quesIamge;
  engine::Ref<ui::Text> _quesEnglish;
  engine::Ref<ui::Text> _quesTranslate;
  std::string playSoundPath;

  // Hides the header and shows the question; the picture loads from the texture folder.
  void Init(const std::string& _imagePath, const std::string& _quesTrans, const std::string& _quesEng,
            const std::string& _sPath, int _quesNumber);

 private:
  LatestPicture picture_;
};
