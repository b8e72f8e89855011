#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Save transfers between devices: the server keeps, per transfer ID, rows of the class "MIGRATION"
// and one file holding the issuing device's save. Clients reach them only through the issue and
// claim operations of MobileBackend; the class and the files are closed to every other request.
namespace service_logic::mobile_backend::transfer {

inline constexpr const char* kClass = "MIGRATION";
inline constexpr const char* kCodeField = "Code";
// Holds the password's salted Argon2id hash, never the password.
inline constexpr const char* kPasswordField = "Passward";
inline constexpr const char* kDeviceField = "Device";
// False while the row is open; true once a take-over used it or a newer issue closed it.
inline constexpr const char* kUsedField = "UserComfirm";

inline constexpr std::size_t kCodeLength = 8;
inline constexpr std::size_t kMinPasswordLength = 6;
inline constexpr std::size_t kMaxPasswordBytes = 128;
// Wrong passwords in a row after which an ID is locked until its device issues it again.
inline constexpr int kMaxFailedAttempts = 5;
// Wrong passwords one claiming identity may give, over every ID, within kClaimantWindowSeconds.
inline constexpr int kMaxClaimantFailures = 20;
inline constexpr std::int64_t kClaimantWindowSeconds = 60 * 60;
// Far above any real save.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

// A transfer ID: exactly 8 lower-case hexadecimal digits.
inline bool IsTransferCode(std::string_view code) {
  if (code.size() != kCodeLength) return false;
  for (char c : code)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The transfer ID of a device identity: its first 8 characters in lower case, so that an
// identity written in upper case gets the same ID on the device and on the server.
inline std::string CodeOf(std::string_view identity) {
  std::string code(identity.substr(0, kCodeLength));
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return code;
}

}  // namespace service_logic::mobile_backend::transfer
