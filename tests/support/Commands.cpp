/*
 * Looks tools up on PATH and runs shell commands for tests, turning each outcome into a plain
 * value: an empty string when no tool is found, -1 when there is no exit code. A log file carries
 * what the command printed back into the caller's string.
 */
#include "tests/support/Commands.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace velkor::test {

std::string FindOnPath(const std::string& tool) {
    namespace fs = std::filesystem;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        fs::path candidate = fs::path(dir) / tool;
        // With an error_code, a missing or unreadable folder counts as no match instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

int RunCommand(const std::string& command, const std::string& logFile, std::string& output) {
    const int status = std::system((command + " >'" + logFile + "' 2>&1").c_str());
    // Saved before the stream below can overwrite errno; it is used only when status is -1.
    const int error = errno;
    std::ifstream in(logFile);
    output.assign(std::istreambuf_iterator<char>(in), {});
    // Say why there is no exit code, so a failing test names the cause.
    if (status == -1)
        output += "\n[test] the command could not be started: " + std::string(std::strerror(error));
    else if (WIFSIGNALED(status))
        output += "\n[test] the command ended by signal " + std::to_string(WTERMSIG(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace velkor::test
