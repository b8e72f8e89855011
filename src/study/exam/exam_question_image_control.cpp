/*
 * Puts one exam question on screen and sets the shared buttons for answering: the switch button
 * appears, while the select and result buttons stay hidden until the result view and its list
 * button bring them back. The sound path is stored, not played.
 */
#include "study/exam/exam_question_image_control.h"

#include "frame/layout/view_helpers.h"
#include "player/player_core.h"
#include "player/player_record.h"

namespace {
using screen_layout::SetShown;
}  // namespace

void ExamQuestionImageControl::Init(const std::string& _imagePath, const std::string& _quesTrans,
                                    const std::string& _quesEng, const std::string& _sPath, int /*_quesNumber*/) {
  player_record::SwitchHeader(false);
  SetShown(_switchbutton, true);
  SetShown(_selectButton, false);
  SetShown(_resultButton, false);
  picture_.Load(_quesIamge, "Assets/AddressResorce/Texture/" + _imagePath + ".png", _viewImageObj);
  if (_quesEnglish) _quesEnglish->text = _quesEng;
  if (_quesTranslate) _quesTranslate->text = PlayerCore::ShikenJapaneseStringConversion(_quesTrans, 1);
  playSoundPath = _sPath;
}
