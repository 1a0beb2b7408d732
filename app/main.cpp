#include <cstdio>

int main() {
  std::puts("Tabulon: the user interface is not built yet.");
  return 0;
}
