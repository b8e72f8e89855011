/*
 * Sends JSON requests to a server's HTTP routes over one kept connection and sorts the outcomes
 * into ok, refused and unreachable. Call opens a session if none is held, posts the body with the
 * session's token, and on a 401 tries once more with a new session. Post connects when needed and
 * runs one exchange, dropping a connection that failed or that the server is closing. The session
 * outlives the connection, so a reconnect carries the same token. Nothing here takes a lock, so
 * calls on one link must not overlap.
 */
#include "platform/net/service_link.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <optional>
#include <utility>

#include "platform/net/tls_client_context.h"

namespace platform::net {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

// An answer's body, at most.
constexpr std::uint64_t kMaxReplyBytes = 64ull * 1024 * 1024;

// Covers 5xx answers as well as failed connections, so the caller sees the same code for both.
ServiceAnswer Unreachable(std::string why) {
  ServiceAnswer answer;
  answer.kind = ServiceAnswer::Kind::Unreachable;
  answer.code = "ServiceUnavailable";
  answer.message = std::move(why);
  return answer;
}

ServiceAnswer Refused(std::string code, std::string message) {
  ServiceAnswer answer;
  answer.kind = ServiceAnswer::Kind::Refused;
  answer.code = std::move(code);
  answer.message = std::move(message);
  return answer;
}

// The server's JSON error, {"error": {"code", "message"}}, or a stand-in.
ServiceAnswer RefusalOf(const nlohmann::json& body, const std::string& fallback) {
  const auto error = body.is_object() ? body.find("error") : body.end();
  if (error == body.end() || !error->is_object()) return Refused("BadRequest", fallback);
  return Refused(error->value("code", "BadRequest"), error->value("message", fallback));
}

}  // namespace

struct ServiceLink::Connection {
  // Members are destroyed in reverse order, so io and the TLS context outlive the streams that use
  // them.
  asio::io_context io;
  std::shared_ptr<ssl::context> tls;
  std::optional<beast::tcp_stream> plain;
  std::optional<beast::ssl_stream<beast::tcp_stream>> secure;
  // Kept as long as the connection, because a read may take in bytes past the end of one response,
  // and the next read needs them.
  beast::flat_buffer buffer;

  beast::tcp_stream& Lowest() { return secure ? beast::get_lowest_layer(*secure) : *plain; }

  template <class Stream>
  Reply Exchange(Stream& stream, const http::request<http::string_body>& request) {
    Reply reply;
    beast::error_code error;
    http::write(stream, request, error);
    if (error) {
      reply.failure = "sending failed: " + error.message();
      return reply;
    }
    http::response_parser<http::string_body> parser;
    parser.body_limit(kMaxReplyBytes);
    http::read(stream, buffer, parser, error);
    if (error) {
      reply.failure = "no answer: " + error.message();
      return reply;
    }
    // Set only once the whole response has been read, so a status of 0 tells the callers that no
    // answer came.
    reply.status = parser.get().result_int();
    reply.body = std::move(parser.get().body());
    if (!parser.get().keep_alive()) reply.failure = "closed";  // a later call connects again
    return reply;
  }
};

ServiceLink::ServiceLink(ServerAddress address, std::function<std::string()> identity,
                         std::chrono::milliseconds timeout)
    : address_(std::move(address)), identity_(std::move(identity)), timeout_(timeout) {}

ServiceLink::~ServiceLink() = default;

ServiceLink::Reply ServiceLink::Post(std::string_view target, const std::string& body, bool withSession) {
  if (!connection_) {
    // Built in a local and stored only when the connection is ready, so a failed attempt leaves
    // nothing half open for the next call.
    auto fresh = std::make_unique<Connection>();
    Reply failed;
    if (address_.tls) {
      std::string why;
      fresh->tls = MakeTlsClientContext(why);
      if (!fresh->tls) {
        failed.failure = why;
        return failed;
      }
      fresh->secure.emplace(fresh->io, *fresh->tls);
    } else {
      fresh->plain.emplace(fresh->io);
    }
    beast::error_code error;
    tcp::resolver resolver(fresh->io);
    const auto endpoints = resolver.resolve(address_.host, std::to_string(address_.port), error);
    if (error) {
      failed.failure = "cannot resolve " + address_.host + ": " + error.message();
      return failed;
    }
    fresh->Lowest().expires_after(timeout_);
    fresh->Lowest().connect(endpoints, error);
    if (error) {
      failed.failure = "cannot connect to " + Describe(address_) + ": " + error.message();
      return failed;
    }
    fresh->Lowest().socket().set_option(tcp::no_delay(true), error);
    if (fresh->secure) {
      // The name the certificate must carry, sent as SNI too.
      SSL_set_tlsext_host_name(fresh->secure->native_handle(), address_.host.c_str());
      // Must be in place before the handshake, which is when the certificate is checked.
      fresh->secure->set_verify_callback(ssl::host_name_verification(address_.host));
      fresh->secure->handshake(ssl::stream_base::client, error);
      if (error) {
        failed.failure = "TLS with " + Describe(address_) + " failed: " + error.message();
        return failed;
      }
    }
    connection_ = std::move(fresh);
  }

  http::request<http::string_body> request(http::verb::post, std::string(target), 11);
  request.set(http::field::host, address_.host);
  request.set(http::field::user_agent, "lexiquor");
  request.set(http::field::content_type, "application/json");
  if (withSession) request.set(http::field::authorization, "Bearer " + session_);
  request.keep_alive(true);
  request.body() = body;
  // Derives Content-Length from the body, so it has to follow the body's assignment.
  request.prepare_payload();
  connection_->Lowest().expires_after(timeout_);
  Reply reply = connection_->secure ? connection_->Exchange(*connection_->secure, request)
                                    : connection_->Exchange(*connection_->plain, request);
  // A reply marked "closed" still has its status and body and is returned as usual; only the
  // connection goes, and the next Post opens another.
  if (reply.status == 0 || !reply.failure.empty()) connection_.reset();
  return reply;
}

ServiceAnswer ServiceLink::OpenSession() {
  const auto reply = Post("/v1/session", nlohmann::json{{"identity", identity_()}}.dump(), false);
  if (reply.status == 0) return Unreachable(reply.failure);
  // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object()
  // tests instead of throwing.
  const auto body = nlohmann::json::parse(reply.body, nullptr, false);
  if (reply.status != 200)
    return reply.status >= 500 ? Unreachable("the server is busy") : RefusalOf(body, "no session");
  if (!body.is_object() || !body.contains("session") || !body["session"].is_string())
    return Refused("BadReply", "the server's session answer has no session");
  session_ = body["session"];
  owner_ = body.value("owner", "");
  ServiceAnswer opened;
  opened.kind = ServiceAnswer::Kind::Ok;
  return opened;
}

ServiceAnswer ServiceLink::Call(std::string_view route, const nlohmann::json& body) {
  const std::string text = body.dump();
  // A 401 on the first pass clears the session, so the second pass opens a new one; a second 401
  // clears that too and ends the loop in SessionInvalid, and the next Call starts by opening a
  // session.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (session_.empty()) {
      auto opened = OpenSession();
      if (opened.kind != ServiceAnswer::Kind::Ok) return opened;
    }
    const auto reply = Post(route, text, true);
    if (reply.status == 0) return Unreachable(reply.failure);
    const auto parsed = nlohmann::json::parse(reply.body, nullptr, false);
    if (reply.status == 401) {
      session_.clear();  // the server restarted or the session expired: open another, once
      continue;
    }
    if (reply.status == 429 || reply.status >= 500)
      return Unreachable("the server answered " + std::to_string(reply.status));
    if (reply.status != 200) return RefusalOf(parsed, "the server answered " + std::to_string(reply.status));
    if (!parsed.is_object()) return Refused("BadReply", "the server's answer is not JSON");
    // A 200 answer can still carry a refusal, so this comes before the result is taken; an answer
    // with neither "error" nor "ok" succeeds with a null result.
    if (parsed.contains("error")) return RefusalOf(parsed, "refused");
    ServiceAnswer answer;
    answer.kind = ServiceAnswer::Kind::Ok;
    answer.result = parsed.value("ok", nlohmann::json());
    return answer;
  }
  return Refused("SessionInvalid", "the server refused two sessions in a row");
}

}  // namespace platform::net
