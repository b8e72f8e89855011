/*
 * Builds a key and a certificate in memory, signs the certificate with that same key and writes
 * both as PEM files for a server and a client to load. The constructor does all the work in a
 * fixed order: fields and extensions first, then the signature over them, then the files. Failures
 * along the way that are checked throw, so a finished object has both files. The files last as
 * long as the object.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

// A self-signed certificate for 127.0.0.1 with its key, made afresh in a folder of its own:
// a server serves it, and a client trusts it by naming the certificate file as its authority.
class TestCertificate {
 public:
  explicit TestCertificate(const std::string& name) {
    static std::atomic<int> made = 0;
    // The process id separates test processes running at once, the counter separates certificates
    // within one: process 4321 names its second folder "lexiquor-cert-4321-2".
    folder_ = std::filesystem::temp_directory_path() /
              ("lexiquor-cert-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(folder_);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) throw std::runtime_error("no certificate");
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from a minute ago, so a small clock difference does not make it "not yet valid"; it
    // ends a day from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 60 * 60);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name.c_str()), -1,
                               -1, 0);
    // Issuer equal to subject is what makes it self-signed.
    X509_set_issuer_name(cert.get(), subject);
    // Clients that connect by IP address check it against this entry, not against the common name.
    AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1");
    // Marks it as an authority, so a client can use it as its own trust root.
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    // Comes after every field is set, because the signature covers them all.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256())) throw std::runtime_error("the certificate cannot be signed");
    Write(CertificateFile(), [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
    Write(KeyFile(),
          [&](FILE* f) { return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
  }
  ~TestCertificate() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  std::string CertificateFile() const { return (folder_ / "cert.pem").string(); }
  std::string KeyFile() const { return (folder_ / "key.pem").string(); }

 private:
  static void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is both issuer and subject here.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) throw std::runtime_error("no certificate extension");
    X509_add_ext(cert, extension, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
  }
  template <class F>
  static void Write(const std::string& path, F&& write) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) throw std::runtime_error("cannot write " + path);
    const int written = write(file);
    // Closed before the result is checked, so a failed write does not leak the handle.
    std::fclose(file);
    if (!written) throw std::runtime_error("cannot write " + path);
  }

  std::filesystem::path folder_;
};
