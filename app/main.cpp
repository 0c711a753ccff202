#include <cstdio>
#include <cstring>

// Entry point of the game. The main loop and the command line grow in app/.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("usage: tarnwell [--headless] [--frames N]");
      return 0;
    }
  }
  std::puts("tarnwell: frames 0");
  return 0;
}
