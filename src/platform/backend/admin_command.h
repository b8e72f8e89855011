#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace platform::backend {

// The operator's commands on the back-end database (the lexiquor-backend-admin tool):
//   [--db FILE] show <customId-or-playerId>
//   [--db FILE] credit <customId-or-playerId> <amount>
// `credit` adds a positive whole amount of the title's currency to the account's purse; it is
// how paid diamonds arrive. Without --db the game's database is used (DatabasePath()). Stored
// texts are printed with bytes other than printable ASCII escaped as \xNN.
// Returns the exit status: 0 done, 1 refused or failed, 2 bad usage.
int RunAdminCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace platform::backend
