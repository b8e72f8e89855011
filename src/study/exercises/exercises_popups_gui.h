#pragma once

// Registers the practice mode's popup templates, PopupAnim1 (the answer animation) and
// PopupExamChallenge (the exam offer), under their Popups addresses; an address that already
// has a template keeps it.
void RegisterExercisesPopupTemplates();
