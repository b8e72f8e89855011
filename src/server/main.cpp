// lexiquor-server: the room service and the back-ends' routes on one port, until SIGTERM or SIGINT
// drains it.

#include <cstdio>
#include <string_view>
#include <vector>

#include "server/backend_routes.h"
#include "server/config.h"
#include "server/log.h"
#include "server/mobile_routes.h"
#include "server/server.h"

// Exits with 0 after help or a finished run, 2 for wrong flags and 1 when the routes or the
// listener cannot be set up.
int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = server::ParseFlags(arguments);
  // Asked first, because help leaves `config` empty just as an error does.
  if (parsed.help) {
    std::fputs(server::Usage().c_str(), stdout);
    return 0;
  }
  if (!parsed.config) {
    std::fprintf(stderr, "lexiquor-server: %s\n%s", parsed.error.c_str(), server::Usage().c_str());
    return 2;
  }
  const server::Config& config = *parsed.config;
  server::Server service(config, server::StderrLog());
  // Routes are registered before Listen, so no client can connect ahead of them.
  if (!server::RegisterMobileRoutes(service.Routes(), service.Counters(), config.database, server::StderrLog()) ||
      !server::RegisterBackendRoutes(service.Routes(), service.Counters(), config.database, config.developer,
                                     server::StderrLog()))
    return 1;
  if (!service.Listen()) return 1;
  service.DrainOnSignals();
  service.Run();
  return 0;
}
