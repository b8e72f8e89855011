#pragma once

#include <string>

#include "core/entities/grades.h"

// How exams are numbered, timed and scored. Exam index i (from 1) asks the exam rows with the
// ids 5i-4 to 5i and is shown as the grade 101 - i.
namespace exam_rules {

constexpr int kQuestionsPerExam = 5;
constexpr int kPointsPerAnswer = 20;
constexpr int kFirstGrade = grades::kFirst;
constexpr float kBoostSeconds = 10;

constexpr int GradeOf(int examIndex) { return grades::OfIndex(examIndex); }
constexpr int IndexOfGrade(int grade) { return grades::IndexOf(grade); }

// Exams that the loaded master data holds (0 before it is loaded).
int ExamCount();
bool IsExam(int examIndex);

// Seconds per question of exam `examIndex`: 15 up to index 10, 10 up to index 50, 5 from 51;
// the boost adds kBoostSeconds.
float TimeLimit(int examIndex, bool boost);
// The rules line of the confirm popup: the limit a run of that exam starts with.
std::string RulesLine(int examIndex, bool boost);
// The whole-second form of a limit used in logs and analytics keys ("15", "25").
std::string SecondsText(float seconds);
// The how-to page: the number of questions, the pass mark and the time schedule by grade.
std::string HowToText();

}  // namespace exam_rules
