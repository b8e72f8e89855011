#pragma once

// Runs the game without a window, on the real clock, until "quit", an interrupt or a
// termination signal. Lines on standard input drive it as a player would:
//   show           what the screen shows (texts and buttons with their paths)
//   press <path>   taps the button at that path
//   quit           ends the game
int RunHeadless();
