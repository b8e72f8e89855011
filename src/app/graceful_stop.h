#pragma once

// What a stop of the game (quit, SIGTERM, closing the window) waits for before the process
// ends: the back-end's answers already on their way (at most kAnswerWaitSeconds of real time),
// then every save handed to the writer; then it ends the room links. False when an answer was
// still to come.
inline constexpr double kAnswerWaitSeconds = 3.0;
bool FinishBeforeExit(double answerWaitSeconds = kAnswerWaitSeconds);
