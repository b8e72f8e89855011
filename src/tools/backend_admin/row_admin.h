#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace backend_admin {

inline constexpr const char* kRowCommandsUsage =
    "       lexiquor-backend-admin [--db FILE] rows <class>\n"
    "       lexiquor-backend-admin [--db FILE] row-set <class> <objectId|new> <field> <type> <value>"
    " [<field> <type> <value>...]\n"
    "       lexiquor-backend-admin [--db FILE] row-delete <class> <objectId>\n"
    "  rows        lists the rows of a class in creation order: id, owner, then one line per field\n"
    "  row-set     sets fields of a row (new: a new row, with no owner); <type> is text, int, double\n"
    "              or bool (true/false)\n"
    "  row-delete  deletes a row, whoever created it\n";

// The operator's commands on the rows of the mobile back-end's classes, in `database`.
// Nullopt when `words` is no such command; else the exit status: 0 done, 1 refused or failed,
// 2 bad usage (the caller prints the usage).
std::optional<int> RunRowCommand(const std::vector<std::string>& words, const std::filesystem::path& database,
                                 std::ostream& out, std::ostream& err);

}  // namespace backend_admin
