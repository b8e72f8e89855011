#pragma once

#include <boost/asio/ssl/context.hpp>
#include <memory>
#include <string>

namespace platform::net {

// The setting naming a PEM file of the certificate authorities to trust in place of the
// system's (a server with a certificate of its own making).
inline constexpr const char* kServerCaSetting = "LEXIQUOR_SERVER_CA";

// A TLS client context that verifies the server's certificate against the system's
// authorities or those of LEXIQUOR_SERVER_CA. Null, with `error` set, when the file named
// cannot be loaded.
std::shared_ptr<boost::asio::ssl::context> MakeTlsClientContext(std::string& error);

}  // namespace platform::net
