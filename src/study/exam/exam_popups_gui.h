#pragma once

// Registers the exam's popup templates under their Popups addresses: PopupExamComfirm, and
// PopupExamRetry and PopupExamRetryLife (two templates of PopupExamRetry). An address that
// already has a template keeps it.
void RegisterExamPopupTemplates();
