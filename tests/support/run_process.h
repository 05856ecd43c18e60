#pragma once
// Runs a program as a child process, the way an administrator's shell would,
// and captures what it prints.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
  int exitCode = -1;  // -1 when killed by a signal
  bool timedOut = false;  // killed for outliving ProcessOptions::timeout
  std::string out;
  std::string err;
};

struct ProcessOptions {
  std::filesystem::path workingDirectory;              // empty: inherit
  std::map<std::string, std::optional<std::string>> env;  // nullopt: unset
  // Past this the child is killed, so a program that hangs fails its test
  // instead of stalling the suite. None: wait as long as it runs.
  std::optional<std::chrono::milliseconds> timeout;
};

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

}  // namespace testsupport
