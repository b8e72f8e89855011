/*
 * Supplies the log sink that stamps each line with the UTC time and writes it to standard error.
 */
#include "server/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace server {

LogSink StderrLog() {
  return [](std::string_view line) {
    // One mutex serves the sinks of every StderrLog call, so their lines do not mix.
    static std::mutex mutex;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const std::lock_guard lock(mutex);
    // The view need not end in a zero, so its length is passed as the precision.
    std::fprintf(stderr, "%s lexiquor-server: %.*s\n", stamp, static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
  };
}

}  // namespace server
