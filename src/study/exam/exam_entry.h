#pragma once

#include <string>

// The way into a run, shared by the exam buttons, the continue button and the quick jump: the
// confirm popup, whose OK starts the run by a life, else by a rewarded video while views remain
// today, else offers the shop.
namespace exam_entry {

// The confirm popup of exam `examIndex` with its heading; an index that the master data does
// not hold opens nothing.
void OpenComfirm(int examIndex, const std::string& heading);
// The same with the usual heading, "試験 " + grade + "級への挑戦".
void OpenComfirm(int examIndex);

// The start rules, as the confirm popup's OK runs them.
void StartExam(int examIndex);

}  // namespace exam_entry
