#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

// Runs a shell command and returns what it printed; its exit status goes to status.
inline std::string RunCommand(const std::string& command, int* status) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  std::string out;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) out.append(chunk, n);
  *status = WEXITSTATUS(pclose(pipe));
  return out;
}
