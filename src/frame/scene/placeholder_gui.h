#pragma once

#include <string>

// A scene that says what it will hold, with a way back to "Home".
void BuildPlaceholderScene(const std::string& title, const std::string& note);
