#pragma once

#include <string>

#include "frame/popup/popup_message.h"

// Grows a message popup downwards, up to the screen's height, so that a long `text` fits
// between its top and its buttons; a text taller still gets a smaller font.
void FitMessageToText(PopupMessage& popup, const std::string& text);

// Shrinks the message's font until none of its lines wraps, down to the smallest font.
void KeepMessageLinesWhole(PopupMessage& popup);
