#pragma once

#include <functional>
#include <string_view>

namespace server {

// Takes one line of the server's log, without its end of line.
using LogSink = std::function<void(std::string_view line)>;

// Writes each line to standard error after the UTC time.
LogSink StderrLog();

}  // namespace server
