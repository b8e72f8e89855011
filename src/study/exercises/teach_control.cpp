/*
 * Fills the two labels independently, so with one of them unset the other still gets its text.
 */
#include "study/exercises/teach_control.h"

void TeachConrtol::Init(const std::string& _eng, const std::string& _jap) {
  if (_english) _english->text = _eng;
  if (_japanese) _japanese->text = _jap;
}
