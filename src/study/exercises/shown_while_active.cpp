/*
 * Passes its own object's activation and deactivation on to `target`, and does nothing while
 * `target` is unset.
 */
#include "study/exercises/shown_while_active.h"

void ShownWhileActive::OnEnable() {
  if (target) target->SetActive(true);
}

void ShownWhileActive::OnDisable() {
  if (target) target->SetActive(false);
}
