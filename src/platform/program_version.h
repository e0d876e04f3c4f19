#pragma once
// What every command of the shelter prints for --version: its own name, the product's and the
// release, one line on standard output.

#include <cstdio>

inline void PrintProgramVersion(const char* program) {
  std::printf("%s (Save The Vorns) %s\n", program, VORNS_VERSION);
}
