/*
 * Tests a server by resolving its host and connecting over TCP, then drops the connection without
 * sending a request.
 */
#include "platform/net/server_probe.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <string>

namespace platform::net {

bool AcceptsConnections(const ServerAddress& address, std::chrono::milliseconds bound) {
  namespace asio = boost::asio;
  using tcp = asio::ip::tcp;
  asio::io_context io;
  tcp::resolver resolver(io);
  tcp::socket socket(io);
  bool connected = false;
  resolver.async_resolve(
      address.host, std::to_string(address.port),
      [&](const boost::system::error_code& failed, const tcp::resolver::results_type& endpoints) {
        if (failed) return;
        asio::async_connect(socket, endpoints,
                            [&](const boost::system::error_code& error, const tcp::endpoint&) { connected = !error; });
      });
  // Returns early once both steps have ended, or at the bound with connected still false; the
  // handlers run only inside this call, so their references to the locals stay valid.
  io.run_for(bound);
  return connected;
}

}  // namespace platform::net
