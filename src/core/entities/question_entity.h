#pragma once

#include <string>

#include "core/entities/entity.h"

// One practice question: a sentence, its target word and three Japanese meanings.
class QuestionEntity : public Entity {
 public:
  int Level = 0;
  std::string ImagePath;
  std::string SoundPath;
  std::string Question;
  std::string Question_Eng;
  std::string Question_Trans;
  std::string Answer1;
  std::string Answer2;
  std::string Answer3;
  std::string TrueAnswer;
  std::string QuestionTarget;
  std::string Comment;
  std::string Result_Answer1;
  std::string Result_Answer2;
  std::string Result_Answer3;
  std::string Result_Eng;
  std::string Result_Trans;
};
