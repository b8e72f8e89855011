#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/backend/settings.h"
#include "service_logic/backend/store.h"
#include "tools/backend_admin/admin_command.h"

// The back-end's purses as the operator sees them, in the database at DatabasePath().

// Paid diamonds arrive through the operator's tool.
inline void CreditDiamonds(const std::string& id, int amount) {
  std::ostringstream out, err;
  ASSERT_EQ(backend_admin::RunAdminCommand(
                {"--db", platform::backend::DatabasePath().string(), "credit", id, std::to_string(amount)}, out, err),
            0)
      << err.str();
}

// The server's diamond balance of the account of `id`; -1 when there is no such account.
inline int ServerDiamonds(const std::string& id) {
  platform::backend::Store store;
  if (store.Open(platform::backend::DatabasePath(), platform::backend::Store::OpenMode::ExistingOnly)) return -1;
  const auto account = store.FindAccount(id);
  if (!account.ok) return -1;
  const auto balances = store.ReadBalances(account.value.playerId).value;
  const auto it = balances.find("DI");
  return it == balances.end() ? 0 : it->second;
}
