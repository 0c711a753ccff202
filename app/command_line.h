#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::app {

struct Options {
  bool help = false;
  bool headless = false;  // asked for, or no display found
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::uint32_t seed = 0;
  std::filesystem::path dataDir;
  std::filesystem::path screenshot;   // empty: none
  std::filesystem::path windowShots;  // empty: none
  bool debugPanel = false;            // the headless player opens the debug panel at once
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line is good
};

// Reads the environment (DISPLAY, WAYLAND_DISPLAY, XDG_DATA_HOME, HOME); tests pass their own.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment ProcessEnvironment();

// Parses the arguments after the program name. Accepts "--frames N" and "--frames=N" forms.
ParseResult ParseCommandLine(const std::vector<std::string>& args, const Environment& env);

std::string Usage();

// $XDG_DATA_HOME/tarnwell, else ~/.local/share/tarnwell.
std::filesystem::path DefaultDataDir(const Environment& env);

}  // namespace tarnwell::app
