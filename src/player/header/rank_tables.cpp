#include "player/header/rank_tables.h"

#include <algorithm>

#include "core/entities/grades.h"
#include "player/header/number_format.h"

namespace {

// Grades 2..100 fall into bands of ten: 91..100 is band 0, 2..10 band 9.
int TenGradeBand(int grade) { return std::clamp((grades::kFirst - grade) / 10, 0, 9); }

}  // namespace

int GradeOf(int exp) { return grades::OfExp(exp); }

std::string GradeText(int exp) {
  const int grade = GradeOf(exp);
  return grade == grades::kNone ? std::string() : FormatN0(grade);
}

std::string RankImageAddress(int grade) {
  // Band 2 (71..80) has the second picture and band 9 (2..10) the ninth; 81 and above share
  // the first.
  const int image = grade <= 1 ? 10 : grade >= 81 ? 1 : TenGradeBand(grade);
  return "Assets/AddressResorce/Texture/_ankimage" + std::to_string(image) + ".png";
}

int RankBackgroundIndex(int grade) {
  if (grade <= 1) return 10;
  if (grade > 100) return 0;
  return TenGradeBand(grade);
}
