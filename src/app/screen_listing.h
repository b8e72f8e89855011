#pragma once

#include <string>

// What the screen shows, as plain text: the active scene's name in brackets, then one line per
// drawn text (without rich-text tags) and per drawn button ("<path>"), in drawing order.
std::string ScreenListing();
