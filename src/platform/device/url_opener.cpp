#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/log/log.h"
#include "base/reset/global_reset.h"
#include "platform/device/device.h"

extern char** environ;

namespace platform::device {
namespace {

constexpr std::array<std::string_view, 3> kOpenableSchemes = {"mailto", "http", "https"};

// The scheme before the first ':' in lower case, or "" when the text does not start with one.
std::string SchemeOf(std::string_view url) {
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    const bool allowed = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!allowed) return {};
    scheme.push_back(static_cast<char>(std::tolower(c)));
  }
  return scheme;
}

bool HasControlCharacters(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
  });
}

// Why `url` is not opened, for the log (without the link itself); "" when it may be.
std::string RefusalOf(std::string_view url) {
  const std::string scheme = SchemeOf(url);
  if (std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) == kOpenableSchemes.end())
    return (scheme.empty() ? std::string("without a scheme") : "with the scheme \"" + scheme + "\"") +
           "; only mailto, http and https links open";
  if (HasControlCharacters(url)) return "with a control character";
  return {};
}

// Children of earlier opens that have not been reaped yet.
std::vector<pid_t>& StartedOpeners() {
  static std::vector<pid_t> pids;
  return pids;
}

void ReapFinishedOpeners() {
  std::erase_if(StartedOpeners(), [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

// xdg-open with the link as its one argument: no shell sees the link.
bool OpenWithDesktop(const std::string& url) {
  ReapFinishedOpeners();
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (result != 0) {
    base::log::Warning(std::string("[OpenURL] Could not start xdg-open: ") + std::strerror(result));
    return false;
  }
  StartedOpeners().push_back(pid);
  return true;
}

UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) { return RefusalOf(url).empty(); }

bool OpenURL(const std::string& url) {
  if (const std::string refusal = RefusalOf(url); !refusal.empty()) {
    base::log::Warning("[OpenURL] Refused a link " + refusal);
    return false;
  }
  base::log::Info("[OpenURL] Opening a " + SchemeOf(url) + " link");
  if (const UrlOpener& opener = Opener()) return opener(url);
  return OpenWithDesktop(url);
}

void SetUrlOpenerForTests(UrlOpener opener) { Opener() = std::move(opener); }

}  // namespace platform::device

namespace {
const base::GlobalReset kReset{base::ResetPhase::State, [] { platform::device::SetUrlOpenerForTests(nullptr); }};
}  // namespace
