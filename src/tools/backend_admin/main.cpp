/*
 * Hands the words after the program name to RunAdminCommand and returns its status as the exit
 * status, supplying the server's owner-key function for lookups by custom id.
 */
#include <iostream>
#include <string>
#include <vector>

#include "server/sessions.h"
#include "tools/backend_admin/admin_command.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return backend_admin::RunAdminCommand(args, std::cout, std::cerr, server::OwnerKeyOf);
}
