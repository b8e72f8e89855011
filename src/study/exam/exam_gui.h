#pragma once

// The scene "Exam": the exam list, the question with its stopwatch, the how-to page and the
// result, laid out for the 1080 x 1920 portrait screen under the header.
void BuildExamScene();
