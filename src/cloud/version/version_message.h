#pragma once

#include <functional>
#include <string>

// Opens the message popup with `message`, its font made small enough that no line of the
// message wraps; `onOk`, when set, runs on OK.
void OpenVersionMessage(const std::string& message, std::function<void()> onOk);
