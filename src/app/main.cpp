#include <cstdio>

int main() {
  std::puts("Lexiquor: no scene yet; the engine booted headless.");
  return 0;
}
