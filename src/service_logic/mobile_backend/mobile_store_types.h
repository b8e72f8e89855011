#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "service_logic/backend/store_types.h"
#include "service_logic/mobile_backend/row.h"

// What the mobile back-end answers, with the error form of the game back-end.
namespace service_logic::mobile_backend {

using backend::Error;
using backend::Outcome;

namespace errors {
using namespace backend::errors;
// A class name, field name, value or query the store does not take.
inline constexpr const char* kInvalidQuery = "InvalidQuery";
// A write without an identity to make it as.
inline constexpr const char* kNoIdentity = "NoIdentity";
// An update or delete of a row that another identity created.
inline constexpr const char* kNotOwner = "NotOwner";
inline constexpr const char* kObjectNotFound = "ObjectNotFound";
inline constexpr const char* kInvalidFileName = "InvalidFileName";
inline constexpr const char* kFileTooLarge = "FileTooLarge";
inline constexpr const char* kFileNotFound = "FileNotFound";
// A transfer ID that is not 8 lower-case hexadecimal digits, or not the issuer's.
inline constexpr const char* kInvalidTransferCode = "InvalidTransferCode";
// A transfer password that is too short or too long.
inline constexpr const char* kInvalidPassword = "InvalidPassword";
// A transfer password among the commonest ones, which a guesser tries first.
inline constexpr const char* kCommonPassword = "CommonPassword";
// No open transfer has this ID and password.
inline constexpr const char* kTransferNotFound = "TransferNotFound";
// The ID and password of a transfer that has been taken over.
inline constexpr const char* kTransferUsed = "TransferUsed";
// The ID is locked after too many wrong passwords, until it is issued again.
inline constexpr const char* kTooManyAttempts = "TooManyAttempts";
// The claiming identity gave too many wrong passwords lately, over every ID.
inline constexpr const char* kTooManyGuesses = "TooManyGuesses";
// A text value longer than kMaxTextValueBytes.
inline constexpr const char* kValueTooLarge = "ValueTooLarge";
// A row of more than kMaxFieldsPerRow fields.
inline constexpr const char* kTooManyFields = "TooManyFields";
// A new row or file past what one identity may own (kMaxRowsPerIdentity, kMaxFilesPerIdentity).
inline constexpr const char* kQuotaExceeded = "QuotaExceeded";
// The server could not be reached or was too busy to answer: a network failure, worth trying
// again later.
inline constexpr const char* kServiceUnavailable = "ServiceUnavailable";
}  // namespace errors

// Class and field names: 1 to this many bytes.
inline constexpr std::size_t kMaxNameBytes = 100;
// File names: 1 to this many bytes, with no '/', '\', ".." or NUL.
inline constexpr std::size_t kMaxFileNameBytes = 128;
inline constexpr std::size_t kMaxFileBytes = std::size_t{10} << 20;
// What one client may store: every write is checked against these.
inline constexpr std::size_t kMaxTextValueBytes = std::size_t{64} << 10;
inline constexpr std::size_t kMaxFieldsPerRow = 64;
inline constexpr std::int64_t kMaxRowsPerIdentity = 100;
inline constexpr std::int64_t kMaxFilesPerIdentity = 10;

// Classes whose rows only the identity that created them (and the operator) can find or count:
// the backup's rows hold the device identity, the account's only key.
inline constexpr const char* kOwnerOnlyClasses[] = {"PLAYERDATA"};

using Bytes = std::vector<std::uint8_t>;
struct Done {};

}  // namespace service_logic::mobile_backend
