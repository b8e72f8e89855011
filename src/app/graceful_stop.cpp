/*
 * Waits for back-end answers up to the given limit, then for pending saves, whether or not the
 * answers came.
 */
#include "app/graceful_stop.h"

#include "base/log/log.h"
#include "platform/backend/backend.h"
#include "platform/save/save_file.h"

bool FinishBeforeExit(double answerWaitSeconds) {
  const bool answered = platform::backend::FinishClientAnswers(answerWaitSeconds);
  if (!answered) base::log::Warning("サーバーの応答を待たずに終了します");
  platform::save::WaitForPendingWrites();
  return answered;
}
