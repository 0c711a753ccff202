/*
 * Turns the argument list and an environment lookup into options or an error text. Arguments are
 * read left to right and parsing stops at the first error, leaving the options partly filled, so
 * the error must be checked before they are used. What depends on the environment, the headless
 * choice and the data directory, is settled after all arguments are read. The lookup is passed in
 * as a function, so the parser itself never reads the process environment directly.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tarnwell::app {
namespace {

// Accepts an optional sign and decimal digits only, and writes the result only on success.
bool ParseInteger(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& out) {
  // Twenty characters are enough for the longest 64-bit value, -9223372036854775808: a sign and 19
  // digits.
  if (text.empty() || text.size() > 20) return false;
  std::size_t i = 0;
  if (text[0] == '-' || text[0] == '+') i = 1;
  if (i == text.size()) return false;
  // Checked by hand because strtoll would skip leading spaces, so " 5" would otherwise pass.
  for (std::size_t k = i; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
  }
  // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE must
  // be wiped first.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

bool ParsePositiveSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The end check refuses trailing text such as "5s", and isfinite refuses "inf" and "nan", which
  // strtod reads as numbers.
  if (errno == ERANGE || *end != '\0' || !std::isfinite(v) || !(v > 0.0)) return false;
  out = v;
  return true;
}

}  // namespace

Environment ProcessEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    // An unset variable gives nullopt, while one set to nothing gives an empty string; the code
    // using this lookup treats both alike.
    if (!v) return std::nullopt;
    return std::string(v);
  };
}

// Tries the XDG directory, then the home directory, then the working directory. The path is only
// composed here, not created.
std::filesystem::path DefaultDataDir(const Environment& env) {
  if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty()) {
    return std::filesystem::path(*xdg) / "tarnwell";
  }
  if (auto home = env("HOME"); home && !home->empty()) {
    return std::filesystem::path(*home) / ".local" / "share" / "tarnwell";
  }
  return std::filesystem::current_path() / "tarnwell-data";
}

std::string Usage() {
  return "usage: tarnwell [--headless] [--frames N] [--seconds S] [--seed N] [--data-dir DIR] "
         "[--screenshot FILE] [--window-shots DIR] [--debug-panel] [--help]\n"
         "  --headless      no window; the game plays itself and prints a summary\n"
         "                  (chosen when no display is found)\n"
         "  --frames N      stop after N frames (N >= 1)\n"
         "  --seconds S     stop after S simulated seconds (S > 0)\n"
         "  --seed N        seed of the random generator (0 to 4294967295; default 0)\n"
         "  --data-dir DIR  where saved settings live (default $XDG_DATA_HOME/tarnwell,\n"
         "                  or ~/.local/share/tarnwell)\n"
         "  --screenshot FILE  after the last frame, write the camera's view to FILE (PNG)\n"
         "  --window-shots DIR  write DIR/<window>.png when each window first shows, and\n"
         "                  DIR/hud.png ten seconds into the first attempt, and\n"
         "                  DIR/tutorial.png once a tutorial highlight has dimmed the screen\n"
         "  --debug-panel   headless: open the debug panel (F1) in the first frame\n"
         "  --help          print this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, const Environment& env) {
  ParseResult result;
  Options& o = result.options;
  bool headlessAsked = false;
  std::optional<std::filesystem::path> dataDir;
  // A repeated option overwrites the earlier one, and help does not end the loop, so a later bad
  // argument still yields an error.
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      // Splits at the first equals sign: "--data-dir=a=b" becomes "--data-dir" with the value
      // "a=b". Short "-h" is never split.
      if (const auto eq = arg.find('='); eq != std::string::npos) {
        inlineValue = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
      }
    }
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return false;
      }
      // Advances the loop's own index so the value is not read again as an option. The next
      // argument is taken whatever it looks like, even one starting with dashes.
      out = args[++i];
      return true;
    };
    auto noValue = [&] {
      if (inlineValue) {
        result.error = arg + " takes no value";
        return false;
      }
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      if (!noValue()) return result;
      o.help = true;
    } else if (arg == "--debug-panel") {
      if (!noValue()) return result;
      o.debugPanel = true;
    } else if (arg == "--headless") {
      if (!noValue()) return result;
      headlessAsked = true;
    } else if (arg == "--frames") {
      if (!value(v)) return result;
      std::int64_t n = 0;
      if (!ParseInteger(v, 1, std::numeric_limits<std::int64_t>::max(), n)) {
        result.error = "--frames wants a whole number of at least 1, not '" + v + "'";
        return result;
      }
      o.frames = n;
    } else if (arg == "--seconds") {
      if (!value(v)) return result;
      double s = 0;
      if (!ParsePositiveSeconds(v, s)) {
        result.error = "--seconds wants a positive number of seconds, not '" + v + "'";
        return result;
      }
      o.seconds = s;
    } else if (arg == "--seed") {
      if (!value(v)) return result;
      std::int64_t n = 0;
      // The upper bound is what makes the narrowing cast below lossless.
      if (!ParseInteger(v, 0, std::numeric_limits<std::uint32_t>::max(), n)) {
        result.error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
        return result;
      }
      o.seed = static_cast<std::uint32_t>(n);
    } else if (arg == "--data-dir") {
      if (!value(v)) return result;
      if (v.empty()) {
        result.error = "--data-dir wants a directory, not an empty text";
        return result;
      }
      dataDir = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return result;
      if (v.empty()) {
        result.error = "--screenshot wants a file name, not an empty text";
        return result;
      }
      o.screenshot = v;
    } else if (arg == "--window-shots") {
      if (!value(v)) return result;
      if (v.empty()) {
        result.error = "--window-shots wants a directory, not an empty text";
        return result;
      }
      o.windowShots = v;
    } else {
      // Quotes the argument as given, since arg has lost any "=value" part by now.
      result.error = "unknown argument '" + args[i] + "'";
      return result;
    }
  }
  const auto display = env("DISPLAY");
  const auto wayland = env("WAYLAND_DISPLAY");
  // A display variable that is set but empty counts as no display.
  const bool displayFound = (display && !display->empty()) || (wayland && !wayland->empty());
  // Without a display the run is headless even when the flag was not given.
  o.headless = headlessAsked || !displayFound;
  o.dataDir = dataDir ? *dataDir : DefaultDataDir(env);
  return result;
}

}  // namespace tarnwell::app
