/*
 * Shows one question, plays its clip if it is a listening one, and takes the player's buzz. Init
 * stores the texts in members and then starts UnderLineAnimation, which reads them after Init has
 * returned, so they must be set before the routine starts. PressAnswer opens the answer overlay
 * through the scene's view switcher.
 */
#include "battle/question/battle_question_image_control.h"

#include "base/log/log.h"
#include "battle/match/battle_manager.h"
#include "battle_net/photon_properties.h"
#include "battle_net/photon_service.h"
#include "frame/layout/view_helpers.h"
#include "frame/sound/sound_manager.h"
#include "frame/switch/switch_object.h"
#include "player/player_core.h"

namespace {

// Applies to the automatic first play; the replay button calls PlaySound without a delay.
constexpr double kListeningDelaySeconds = 1;

using screen_layout::SetShown;

// Every occurrence of `target` in `line`, left to right, wrapped in the orange-red colour tag.
std::string ColourEvery(const std::string& line, const std::string& target) {
  // An empty target is found at every position without moving the search on, so the loop below
  // would not end.
  if (target.empty()) return line;
  const std::string open = "<color=#ff4500>";
  const std::string close = "</color>";
  std::string result;
  size_t from = 0;
  // The search resumes behind each match: for "cat" in "a cat, a cat" it finds 2, goes on from 5
  // and finds 9. Matches do not overlap, so "aa" is coloured once in "aaa".
  for (size_t at = line.find(target); at != std::string::npos; at = line.find(target, from)) {
    result.append(line, from, at - from).append(open).append(target).append(close);
    from = at + target.size();
  }
  return result.append(line, from, std::string::npos);
}

// The room's answer right is held by another participant, as this client last heard.
bool AnswerHeldByOther() {
  const auto* room = PhotonService::Client().CurrentRoom();
  // The holder's id counts only while the room's flag is set.
  if (!PhotonRoomExtension::GetCustomProperty<bool>(room, PhotonRoomCustomPropertyType::IsAnswer)) return false;
  const auto holder =
      PhotonRoomExtension::GetCustomProperty<std::string>(room, PhotonRoomCustomPropertyType::IsAnswerUUID);
  const auto me = PhotonPlayerExtension::GetCustomProperty<std::string>(PhotonPlayerExtension::LocalPlayer(),
                                                                        PhotonPlayerCustomPropertyType::UserId);
  return holder != me;
}

}  // namespace

void BattleQuestionImageControl::Init(const std::string& _imagePath, const std::string& _quesTrans,
                                      const std::string& _quesEng, const std::string& _sPath, int /*_quesNumber*/,
                                      const std::string& _target, bool _Listening) {
  // Despite its name this is the line to colour, in whichever language the kind of question puts
  // there.
  engStr = _quesTrans;
  answerStr = _target;
  IsListening = _Listening;
  SetShown(_ListeningMark, _Listening);

  // NextQuestion turned the button off when the last question closed.
  if (_answerBtn) _answerBtn->interactable = true;
  if (auto header = PlayerCore::Instance()) header->SwitchHeader(false);

  SetShown(_switchbutton, true);
  SetShown(_selectButton, false);
  SetShown(_resultButton, false);
  picture_.Load(_quesIamge, "Assets/AddressResorce/Texture/" + _imagePath + ".png", _viewImageObj);

  if (_quesEnglish) _quesEnglish->text = _quesEng;
  if (_quesTranslate) _quesTranslate->text = _quesTrans;
  playSoundPath = _sPath;

  // The routine reads the members, so one left over from the last question would act on the new
  // texts, for instance start the new clip too early.
  if (_questionCoroutine != 0) StopCoroutine(_questionCoroutine);
  _questionCoroutine = StartCoroutine(UnderLineAnimation());
}

void BattleQuestionImageControl::SetTitle(const std::string& _title) {
  if (_quesInfo) _quesInfo->text = _title;
}

void BattleQuestionImageControl::PlaySound() {
  if (!IsListening) return;
  auto sound = SoundManager::Instance();
  if (!sound) return;
  // Stopped first, so repeated presses restart the clip instead of layering it.
  sound->StopSe();
  sound->PlaySe(sound->GetSeIndex(playSoundPath));
}

void BattleQuestionImageControl::PressAnswer() {
  if (AnswerHeldByOther()) return;
  if (auto switcher = SwitchObject::main) switcher->SelectPowerView(BattleManager::kAnswerView);
}

engine::Routine BattleQuestionImageControl::UnderLineAnimation() {
  if (IsListening) {
    co_await engine::Seconds(kListeningDelaySeconds);
    PlaySound();
    // A listening question ends here, its line left uncoloured.
    co_return;
  }
  co_await engine::NextFrame();
  base::log::Info(answerStr);
  const std::string coloured = ColourEvery(engStr, answerStr);
  base::log::Info(coloured);
  if (_quesTranslate) _quesTranslate->text = coloured;
}
