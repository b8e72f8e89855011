#pragma once

#include <string>

#include "core/entities/entity.h"

// One exam question; battle questions of every kind read their fields from the same row.
class ExamEntity : public Entity {
 public:
  int Level = 0;
  std::string ImagePath;
  std::string SoundPath;
  std::string Question;
  std::string Question_Eng;
  std::string Question_Trans;
  std::string ExamAnswer1;
  std::string ExamAnswer2;
  std::string ExamAnswer3;
  std::string ExamTrueAnswer;
  std::string Question_Eng_2;
  std::string Question_Trans_2;
  std::string Answer1_2;
  std::string Answer2_2;
  std::string Answer3_2;
  std::string TrueAnswer_2;
  std::string Pickup;
  std::string BlockSplit;
  std::string BlockPickup;
  std::string ListeningSE;
};
