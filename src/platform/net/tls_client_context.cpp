/*
 * Makes the context that client connections do TLS with: the SSL versions and TLS 1.0 and 1.1 are
 * switched off, and authorities come from the file of the setting or from the system's store, not
 * from both.
 */
#include "platform/net/tls_client_context.h"

#include "base/environment/environment.h"

namespace platform::net {

std::shared_ptr<boost::asio::ssl::context> MakeTlsClientContext(std::string& error) {
  namespace ssl = boost::asio::ssl;
  auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                       ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
  // Checks the certificate's chain alone; that it names the host is left to whoever owns the
  // stream.
  context->set_verify_mode(ssl::verify_peer);
  boost::system::error_code failure;
  if (const auto file = base::environment::Variable(kServerCaSetting)) {
    context->load_verify_file(*file, failure);
    if (failure) {
      error = std::string(kServerCaSetting) + "=" + *file + " cannot be loaded: " + failure.message();
      return nullptr;
    }
  } else {
    context->set_default_verify_paths(failure);
    if (failure) {
      error = "the system's certificate authorities cannot be loaded: " + failure.message();
      return nullptr;
    }
  }
  return context;
}

}  // namespace platform::net
