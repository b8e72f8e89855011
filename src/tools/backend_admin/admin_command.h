#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace backend_admin {

// The operator's commands on the back-end database (the lexiquor-backend-admin tool):
//   [--db FILE] show <account>
//   [--db FILE] credit <account> <amount>
// An account is named by its custom id, its player id or the first 8 characters of its custom
// id (the code the game's settings show; any ASCII case); a code that two accounts share is
// refused, listing their player ids.
// `credit` adds a positive whole amount of the title's currency to the account's purse; it is
// how paid diamonds arrive. Without --db the game's database is used (DatabasePath()). Stored
// texts are printed with bytes other than printable ASCII escaped as \xNN.
// With `ownerKeyOf`, an account the server files under the owner key of a custom id is found by
// that custom id too.
// Returns the exit status: 0 done, 1 refused or failed, 2 bad usage.
int RunAdminCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const std::function<std::string(std::string_view)>& ownerKeyOf = {});

}  // namespace backend_admin
