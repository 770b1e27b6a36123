#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
std::string ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

std::string Files::PersistentDataPath() {
    std::string dir = Env("VELKOR_DATA_DIR");
    if (dir.empty()) {
        std::string xdg = Env("XDG_DATA_HOME");
        if (!xdg.empty()) {
            dir = xdg + "/velkor";
        } else {
            std::string home = Env("HOME");
            dir = (home.empty() ? std::string(".") : home) + "/.local/share/velkor";
        }
    }
    EnsureDirectory(dir);
    return dir;
}

std::string Files::StreamingAssetsPath() {
    std::string dir = Env("VELKOR_ASSETS_DIR");
    if (!dir.empty()) return dir;
    std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        for (const char* rel : {"/assets", "/../share/velkor/assets"}) {
            std::error_code ec;
            if (fs::is_directory(exeDir + rel, ec)) return exeDir + rel;
        }
    }
    return VELKOR_SOURCE_ASSETS;
}

std::optional<std::string> Files::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Files::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Cannot write " + tmp);
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Warning("Cannot write " + path);
        return false;
    }
    // Sync the folder so the rename itself survives a power cut.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::EnsureDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

}  // namespace engine
