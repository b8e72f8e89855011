/*
 * Shows a question and paces the English sentence to its voice. Init stores the strings, starts
 * the picture load, then starts the reveal routine and the voice, which both read those stored
 * strings. The routine blackens the sentence step by step and ends by replacing it with the
 * highlighted form. Two members guard against leftovers of the question before: reveal_ names the
 * routine to stop, and pictureRequest_ tells late picture loads apart.
 */
#include "study/exercises/question_image_control.h"

#include <algorithm>

#include "base/log/log.h"
#include "base/text/characters.h"
#include "engine/engine.h"
#include "frame/pelbin/pelbin_extensions.h"
#include "frame/sound/sound_manager.h"
#include "player/player_core.h"
#include "study/exercises/exercises_manager.h"
#include "study/exercises/practice_text.h"

namespace {
// The reveal is spread over this share of the voice's length, so the text runs ahead of the
// speech.
constexpr float kRevealShareOfVoice = 0.65f;
constexpr const char* kTextureFolder = "Assets/AddressResorce/Texture/";
}  // namespace

void QuestionImageControl::Init(const std::string& _imagePath, const std::string& _soundPath,
                                const std::string& _quesEng, const std::string& _quesTrans,
                                const std::string& _answer) {
  if (auto manager = ExercisesManager::main) manager->SwitchHeader(true);
  if (auto header = PlayerCore::Instance()) header->SwitchHeader(false);

  if (_resultButton) _resultButton->SetActive(false);
  playSoundPath = _soundPath;
  engStr = _quesTrans;
  answerStr = _answer;
  if (_switchbutton) _switchbutton->SetActive(true);
  if (_viewImageObj) _viewImageObj->SetActive(false);

  // Cleared so that the check in the callback can't take the former picture for a loaded one.
  if (_quesIamge) _quesIamge->sprite = nullptr;
  const auto request = ++pictureRequest_;
  PelbinExtensions::SetTextureAsync(_quesIamge, kTextureFolder + _imagePath + ".png",
                                    [self = engine::RefTo(this), request] {
                                      auto* control = self.Get();
                                      // The component may be gone, or a later Init may have raised
                                      // the counter, by the time the load completes.
                                      if (!control || control->pictureRequest_ != request) return;
                                      const bool loaded = control->_quesIamge && control->_quesIamge->sprite;
                                      if (loaded && control->_viewImageObj) control->_viewImageObj->SetActive(true);
                                    });

  if (_quesEnglish) _quesEnglish->text = PlayerCore::ShikenJapaneseStringConversion(_quesEng, 1);
  if (_quesTranslate) _quesTranslate->text = engStr;

  // Two routines at once would overwrite each other's text in the same label.
  if (reveal_ != 0) StopCoroutine(reveal_);
  reveal_ = StartCoroutine(UnderLineAnimation());
  PlaySound();
}

engine::Routine QuestionImageControl::UnderLineAnimation() {
  const auto characters = base::text::SplitCharacters(engStr);
  int engCount = 0;
  const int engLimit = static_cast<int>(characters.size());
  auto sound = SoundManager::Instance();
  const float voiceSeconds = sound ? sound->SEInterval(playSoundPath) : 0.0f;
  // Without a voice the sentence turns black at once; an empty one goes straight to the highlight.
  const float engInterval = engLimit > 0 ? voiceSeconds / static_cast<float>(engLimit) * kRevealShareOfVoice : 0.0f;
  const double start = engine::Time::Now();
  while (engCount < engLimit) {
    // Every character due by now turns black, so that a share shorter than a frame keeps the
    // reveal to the voice's pace.
    const int due = engInterval > 0 ? static_cast<int>((engine::Time::Now() - start) / engInterval) + 1 : engLimit;
    // For 13 characters and a voice of 2 seconds the interval is 0.1 s, so 3 characters are due
    // after 0.25 s. The lower bound of one more character per pass makes the loop end.
    engCount = std::clamp(due, engCount + 1, engLimit);
    if (_quesTranslate) _quesTranslate->text = practice::RevealText(characters, engCount);
    // Waits until a time counted from the start, not for a fixed interval, so late frames don't
    // add up.
    co_await engine::Seconds(start + engCount * static_cast<double>(engInterval) - engine::Time::Now());
  }
  base::log::Info(answerStr);
  const std::string highlighted = practice::HighlightTarget(engStr, answerStr);
  base::log::Info(highlighted);
  if (_quesTranslate) _quesTranslate->text = highlighted;
}

void QuestionImageControl::PlaySound() {
  auto sound = SoundManager::Instance();
  if (!sound) return;
  sound->StopSe();
  if (!playSoundPath.empty()) sound->PlaySe(playSoundPath);
}

std::string QuestionImageControl::GetCharCountTranslation(const std::string& _value) {
  // Uses the same character split as the reveal, so the count is not the string's size in bytes.
  return std::string(base::text::SplitCharacters(_value).size(), '_');
}
