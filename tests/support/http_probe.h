/*
 * Builds a single request, sends it over a new blocking connection and reads the whole reply
 * before returning. Get and Post both go through Send, and Metric reads its number from the text
 * that Get fetches. Failures come back as status 0 with an empty body, so callers must check the
 * status.
 */
#pragma once

#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdint>
#include <string>

// One-shot HTTP requests to a server on loopback, for tests; every read gives up after 5 s.
namespace http_probe {

inline void SetReadTimeout(boost::asio::ip::tcp::socket& socket) {
  timeval timeout{5, 0};
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

struct HttpAnswer {
  unsigned status = 0;  // 0: no answer
  std::string body;
};

// `session` goes in the Authorization header when not empty; `body` is sent as it is.
inline HttpAnswer Send(std::uint16_t port, boost::beast::http::verb verb, const std::string& target,
                       const std::string& body = "", const std::string& session = "") {
  namespace http = boost::beast::http;
  // Must be declared before the socket, which uses it until destroyed.
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  boost::beast::error_code error;
  socket.connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
  if (error) return {};
  SetReadTimeout(socket);
  http::request<http::string_body> request(verb, target, 11);
  request.set(http::field::host, "127.0.0.1");
  if (verb == http::verb::post) request.set(http::field::content_type, "application/json");
  if (!session.empty()) request.set(http::field::authorization, "Bearer " + session);
  request.body() = body;
  // Derives Content-Length from the body, so it has to follow the body's assignment.
  request.prepare_payload();
  http::write(socket, request, error);
  if (error) return {};
  boost::beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(socket, buffer, response, error);
  if (error) return {};
  // An HTTP error such as 404 still counts as an answer, with its status and body kept.
  return {response.result_int(), response.body()};
}

inline HttpAnswer Get(std::uint16_t port, const std::string& target) {
  return Send(port, boost::beast::http::verb::get, target);
}

inline HttpAnswer Post(std::uint16_t port, const std::string& target, const std::string& body,
                       const std::string& session = "") {
  return Send(port, boost::beast::http::verb::post, target, body, session);
}

// The value of one metric of /metrics, or -1.
inline long long Metric(std::uint16_t port, const std::string& name) {
  const std::string body = Get(port, "/metrics").body;
  // The newline and the space make the name match whole, at a line's start; a metric on the very
  // first line is not found.
  const auto at = body.find("\n" + name + " ");
  if (at == std::string::npos) return -1;
  // Skips newline, name and space: for "hits" in "# x\nhits 7", at is 3 and the number starts at
  // 9.
  return std::stoll(body.substr(at + name.size() + 2));
}

}  // namespace http_probe
