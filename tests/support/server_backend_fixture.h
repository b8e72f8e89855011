#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/net/server_address.h"
#include "server/backend_routes.h"
#include "server/sessions.h"
#include "service_logic/backend/store.h"
#include "support/backend_fixture.h"
#include "support/running_server.h"

// The game back-end served by lexiquor-server on loopback, its database in the test's folder.
class ServerBackendFixture : public BackendFixture {
 protected:
  std::filesystem::path ServerDatabase() const { return folder_.path() / "lexiquor-server.db"; }

  // Registers the back-end's routes on the server at its start.
  std::function<void(server::Server&)> BackendRoutes(bool developer = false) const {
    return [this, developer](server::Server& s) {
      ASSERT_TRUE(server::RegisterBackendRoutes(s.Routes(), s.Counters(), ServerDatabase(), developer, {}));
    };
  }

  static platform::net::ServerAddress AddressOf(std::uint16_t port) {
    platform::net::ServerAddress address;
    address.host = "127.0.0.1";
    address.port = port;
    return address;
  }

  // The balances of the account the server files under `identity`'s owner key, read by a
  // connection of its own; empty when there is no such account.
  service_logic::backend::Balances ServerBalances(const std::string& identity) const {
    service_logic::backend::Store store;
    EXPECT_FALSE(store.Open(ServerDatabase(), service_logic::backend::Store::OpenMode::ExistingOnly));
    const auto player = store.PlayerIdOf(server::OwnerKeyOf(identity));
    return player.ok ? store.ReadBalances(player.value).value : service_logic::backend::Balances{};
  }
};
