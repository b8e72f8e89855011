/*
 * Turns the command line into load settings, starting from the defaults and overriding them flag
 * by flag. Parsing stops at the first bad argument or help request, and settings are handed over
 * only once the whole list has passed.
 */
#include "load_options.h"

#include "base/text/bounded_number.h"

namespace load {

std::string Usage() {
  return "usage: lexiquor-load [--clients N] [--seconds N] [--writes-per-second X]\n"
         "  --clients N             scripted clients, two to a room, 2-10000 (default 1000)\n"
         "  --seconds N             how long they write, 1-600 (default 10)\n"
         "  --writes-per-second X   each client's room writes a second, 0.1-100 (default 1)\n"
         "Runs lexiquor-server and a bare WebSocket echo on loopback and prints their figures.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string_view>& arguments) {
  ParsedOptions parsed;
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view flag = arguments[i];
    // Checked only where a flag is expected: in "--clients --help" the second word is taken as the
    // value.
    if (flag == "--help" || flag == "-h") return parsed;
    // Runs before the name is looked at, so a lone "--bogus" ends here, while "--bogus 5" reaches
    // the last branch below.
    if (i + 1 >= arguments.size()) {
      parsed.error = "unknown flag or missing value: " + std::string(flag) + "\n";
      return parsed;
    }
    // Steps past the value, so the loop's own increment lands on the next flag; a repeated flag
    // overwrites the earlier one.
    const std::string_view value = arguments[++i];
    bool ok = false;
    if (flag == "--clients") {
      // Parity is tested after the parse has stored the number: 7 is in range but would leave one
      // client without a partner.
      ok = base::text::ParseBounded(value, 2, 10'000, options.clients) && options.clients % 2 == 0;
    } else if (flag == "--seconds") {
      ok = base::text::ParseBounded(value, 1, 600, options.seconds);
    } else if (flag == "--writes-per-second") {
      ok = base::text::ParseBounded(value, 0.1, 100.0, options.writesPerSecond);
    } else {
      parsed.error = "unknown flag: " + std::string(flag) + "\n";
      return parsed;
    }
    if (!ok) {
      parsed.error = "bad value for " + std::string(flag) + ": " + std::string(value) + "\n";
      return parsed;
    }
  }
  parsed.options = options;
  return parsed;
}

}  // namespace load
