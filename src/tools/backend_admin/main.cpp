#include <iostream>
#include <string>
#include <vector>

#include "platform/backend/admin_command.h"
#include "server/sessions.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return platform::backend::RunAdminCommand(args, std::cout, std::cerr, server::OwnerKeyOf);
}
