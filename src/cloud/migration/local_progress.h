#pragma once

// Whether the device holds anything a take-over would overwrite: a played question, a passed
// exam, cheat papers, diamonds (free or paid) or a purchase.
bool HasLocalProgress();
