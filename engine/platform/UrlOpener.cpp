/*
 * Checks a link against a short list of schemes, records it and, when launching is on, starts
 * xdg-open with it. Refused links are neither recorded nor launched.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

bool UrlOpener::Acceptable(std::string_view url) {
    constexpr std::array<std::string_view, 4> kSchemes{"https://", "http://", "mailto:", "market://"};
    bool known = false;
    for (std::string_view s : kSchemes)
        if (url.size() > s.size() && url.substr(0, s.size()) == s) known = true;
    if (!known) return false;
    // Unsigned, because bytes from 0x80 up would be negative in a signed char and count as blanks.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

// Works byte by byte: "a b&c" becomes "a%20b%26c", and a multi-byte UTF-8 character gives several
// escapes.
std::string UrlOpener::Encode(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) {
        Log::Warning("UrlOpener: no address set; nothing opened");
        return false;
    }
    if (!Acceptable(url)) {
        Log::Error("UrlOpener: refused a link that is no web, mail or store address");
        return false;
    }
    // Recorded before the launch, so the link stays listed even if the handler fails to start.
    opened_.push_back(url);
    const bool launch = launchSet_ ? launch_ : SDL_WasInit(SDL_INIT_VIDEO) != 0;
    return !launch || Launch(url);
}

bool UrlOpener::Launch(const std::string& url) {
    // The handler gets the link as its one argument: no shell reads it.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH and returns the error number itself, not through errno.
    int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("UrlOpener: could not start the desktop's link handler");
        return false;
    }
    // The handler returns at once; collect it so no zombie is left.
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

}  // namespace engine
