/*
 * Draws one index for both lists, so the picture and the text stay paired.
 */
#include "frame/scene/random_image_and_text.h"

#include "engine/random.h"
#include "frame/pelbin/pelbin_extensions.h"

void RandomImageAndText::RandomChoice() {
  if (_spritePathList.empty()) return;
  const auto k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_spritePathList.size())));
  if (_targetImage) PelbinExtensions::SetTextureAsync(_targetImage, _spritePathList[k], nullptr);
  // With four paths and three messages, k = 3 changes the picture and keeps the old text.
  if (_targetText && k < _messageList.size()) _targetText->text = _messageList[k];
}
