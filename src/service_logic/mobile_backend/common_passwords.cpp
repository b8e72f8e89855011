/*
 * Matches a password, letter case aside, against a fixed in-memory list, comparing it whole, so
 * one that merely contains a listed word is not reported.
 */
#include "service_logic/mobile_backend/common_passwords.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace service_logic::mobile_backend {
namespace {

// The commonest passwords of leaked lists that a transfer password's length allows, in lower case.
constexpr std::array<std::string_view, 80> kCommon = {
    "123456",    "123456789",  "12345678",  "1234567",  "1234567890", "password",   "password1", "qwerty",
    "qwerty123", "qwertyuiop", "111111",    "000000",   "123123",     "654321",     "666666",    "121212",
    "112233",    "123321",     "987654321", "555555",   "777777",     "888888",     "999999",    "222222",
    "333333",    "444444",     "11111111",  "00000000", "12341234",   "1qaz2wsx",   "abc123",    "abcdef",
    "abcd1234",  "a123456",    "123456a",   "iloveyou", "monkey",     "dragon",     "letmein",   "football",
    "baseball",  "sunshine",   "princess",  "superman", "starwars",   "welcome",    "shadow",    "master",
    "michael",   "jennifer",   "charlie",   "freedom",  "whatever",   "trustno1",   "passw0rd",  "zaq12wsx",
    "asdfgh",    "asdfghjkl",  "zxcvbn",    "zxcvbnm",  "q1w2e3r4",   "1q2w3e4r",   "1q2w3e",    "qazwsx",
    "aaaaaa",    "hello123",   "secret",    "changeme", "admin123",   "login1",     "pokemon",   "doraemon",
    "naruto",    "pikachu",    "sakura",    "20000101", "19900101",   "0123456789", "147258369", "159753",
};

}  // namespace

bool IsCommonPassword(std::string_view password) {
  std::string lower(password);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // bytes past 127 are where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Only the input is lowered, so an entry with a capital would never match: "PassWord1" becomes
  // "password1" and is found, "password12" is not. The array's size must equal its entries, or the
  // spare empty ones would match an empty password.
  return std::find(kCommon.begin(), kCommon.end(), lower) != kCommon.end();
}

}  // namespace service_logic::mobile_backend
