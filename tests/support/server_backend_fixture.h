#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/store.h"
#include "platform/net/server_address.h"
#include "server/sessions.h"
#include "support/backend_fixture.h"
#include "support/running_server.h"

// The game back-end served by lexiquor-server on loopback, its database in the test's folder.
class ServerBackendFixture : public BackendFixture {
 protected:
  std::filesystem::path ServerDatabase() const { return folder_.path() / "lexiquor-server.db"; }

  server::Config ServerConfig(bool developer = false) const {
    server::Config config = RunningServer::Loopback();
    config.database = ServerDatabase();
    config.developer = developer;
    return config;
  }

  static platform::net::ServerAddress AddressOf(std::uint16_t port) {
    platform::net::ServerAddress address;
    address.host = "127.0.0.1";
    address.port = port;
    return address;
  }

  // The balances of the account the server files under `identity`'s owner key, read by a
  // connection of its own; empty when there is no such account.
  platform::backend::Balances ServerBalances(const std::string& identity) const {
    platform::backend::Store store;
    EXPECT_FALSE(store.Open(ServerDatabase(), platform::backend::Store::OpenMode::ExistingOnly));
    const auto player = store.PlayerIdOf(server::OwnerKeyOf(identity));
    return player.ok ? store.ReadBalances(player.value).value : platform::backend::Balances{};
  }
};
