#pragma once
// Running outside programs from tests (the Mono peers): finding them and capturing what they say.
#include <string>

namespace velkor::test {

// The full path of an executable on PATH, or "" when there is none.
std::string FindOnPath(const std::string& tool);
// Runs a command line made only of test-owned paths; its output goes to logFile and into
// `output`. Returns the exit status, or -1 when it did not exit normally.
int RunCommand(const std::string& command, const std::string& logFile, std::string& output);

}  // namespace velkor::test
