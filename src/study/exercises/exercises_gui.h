#pragma once

// The practice scene "Exercises": the level list, the question list, the question screen with
// its choices, and the result, laid out for the 1080 x 1920 portrait screen below the header.
void BuildExercisesScene();
