#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <cstdint>

// A loopback port where nothing listens: bound for a moment, then closed again.
inline std::uint16_t DeadPort() {
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}
