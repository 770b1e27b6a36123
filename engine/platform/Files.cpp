/*
 * Locates the data and assets folders, and reads, replaces and sets aside files. A write fills a
 * temporary file beside the target and renames it over the target only once it is complete, so the
 * old contents survive a failed write. Files set aside get names that carry a time and a count, by
 * which they are later sorted and the oldest pruned. Both kinds of name are built and parsed here,
 * so each builder must stay in step with its parser.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
// Unset and empty look the same to callers, so an empty variable also falls through to the next
// choice.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
constexpr const char* kTemporaryMark = ".tmp";
constexpr const char* kAsideMark = ".unreadable-";

// Beside the target, because a rename cannot cross file systems; the process id keeps two running
// copies from writing to the same temporary.
std::string TemporaryPath(const std::string& path) {
    return path + kTemporaryMark + std::to_string(::getpid());
}

// The writer's process id when `name` is a temporary of WriteFileAtomic, else 0.
pid_t TemporaryWriter(const std::string& name) {
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return 0;
    const std::string digits = name.substr(mark + std::char_traits<char>::length(kTemporaryMark));
    // Nine digits at most always fit, so stol cannot throw. "save.tmp1234" gives 1234, while
    // "save.tmp" and "save.tmp12a" give 0.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

// One kept copy, as read from its name; count is 0 when the name has no second number.
struct Kept {
    long long time;
    long long count;
    fs::path path;
};

// Kept copies of `path`, oldest first: their names sort by the time, then by the count.
std::vector<Kept> KeptCopies(const std::string& path) {
    const fs::path target(path);
    const std::string prefix = target.filename().string() + kAsideMark;
    std::vector<Kept> kept;
    std::error_code ec;
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Stepping with an error code makes a read failure end the loop instead of throwing, and the
    // copies found so far are still returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        long long time = 0, count = 0;
        // The time alone is enough: "save.unreadable-100" gives time 100 and count 0,
        // "save.unreadable-100-2" gives count 2.
        if (std::sscanf(name.c_str() + prefix.size(), "%lld-%lld", &time, &count) < 1) continue;
        kept.push_back({time, count, it->path()});
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        return a.time != b.time ? a.time < b.time : a.count < b.count;
    });
    return kept;
}

// A name for the next kept copy that sorts after every one kept so far.
std::string AsidePath(const std::string& path) {
    long long time = std::time(nullptr);
    long long count = 0;
    auto kept = KeptCopies(path);
    // Covers a second copy within the same second and a clock that was set back. With 100-1 as the
    // newest and the clock at 90, the next name is 100-2, which still sorts last.
    if (!kept.empty() && kept.back().time >= time) {
        time = kept.back().time;
        count = kept.back().count + 1;
    }
    std::string candidate;
    std::error_code ec;
    // Moves the count on until the name is free. Links are not followed, so a dangling link counts
    // as taken.
    do {
        candidate = path;
        candidate.append(kAsideMark).append(std::to_string(time));
        if (count > 0) candidate.append("-").append(std::to_string(count));
        ++count;
    } while (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found);
    return candidate;
}

void PruneKeptCopies(const std::string& path) {
    auto kept = KeptCopies(path);
    std::error_code ec;
    // Adding on the left keeps the unsigned arithmetic from wrapping when there are fewer copies
    // than the limit. Copies come oldest first, so the newest are the ones that stay.
    for (size_t i = 0; i + Files::kKeptAside < kept.size(); ++i) {
        fs::remove_all(kept[i].path, ec);
        Log::Info("Removed the oldest kept copy " + kept[i].path.string());
    }
}

std::string ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

std::string Files::PersistentDataPath() {
    // VELKOR_DATA_DIR is used as it stands, while the other two variables get a subfolder added.
    // With none set, the path is relative to the working directory.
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

namespace {
// Said once per folder, before the missing files themselves are reported one by one.
void CheckAssetsFolder(const std::string& dir, const char* from) {
    static std::set<std::string> reported;
    std::error_code ec;
    const bool folder = fs::is_directory(dir, ec);
    // An iterator equal to the end one means that the folder has no entries.
    if (folder && fs::directory_iterator(dir, ec) != fs::directory_iterator()) return;
    // insert reports false for a folder already in the set, so repeated calls log it once per run.
    if (!reported.insert(dir).second) return;
    Log::Error("The assets folder " + dir + (folder ? " is empty" : " is missing") + " (" + from +
               "); the game goes on without its art and sounds");
}
}  // namespace

std::string Files::StreamingAssetsPath() {
    std::string dir = Env("VELKOR_ASSETS_DIR");
    // An explicit setting wins even when its folder is missing or empty; that is logged, and no
    // other place is tried.
    if (!dir.empty()) {
        CheckAssetsFolder(dir, "VELKOR_ASSETS_DIR");
        return dir;
    }
    // These places are relative to the executable, so the working directory does not matter.
    std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) {
        for (const char* rel : {"/assets", "/../share/velkor/assets"}) {
            std::error_code ec;
            if (fs::is_directory(exeDir + rel, ec)) return exeDir + rel;
        }
    }
    CheckAssetsFolder(VELKOR_SOURCE_ASSETS, "the build's own");
    return VELKOR_SOURCE_ASSETS;
}

std::optional<std::string> Files::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only the input stream is checked. Copying an empty file sets the fail bit on ss, not on in,
    // so an empty file gives an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Files::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = TemporaryPath(path);
    // O_TRUNC clears whatever an earlier process with the same id may have left under this name.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("Cannot write " + tmp);
        return false;
    }
    size_t done = 0;
    bool ok = true;
    // write may take fewer bytes than asked or be interrupted by a signal, so it goes on from what
    // is done.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name on incomplete contents.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    // Replaces the target in one step; until here the old file has not been touched.
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Warning("Cannot write " + path);
        return false;
    }
    // Sync the folder so the rename itself survives a power cut.
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    // The new contents are already in place, so failing to open the folder does not turn the
    // result into a failure.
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

// Also false when there was nothing to remove.
bool Files::Remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Files::EnsureDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the answer comes from
    // checking what is there now.
    return fs::is_directory(path, ec);
}

int Files::RemoveLeftoverTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t writer = TemporaryWriter(it->path().filename().string());
        // A second copy of the game on the same folder could be mid-write: its rename then
        // fails and it keeps its old file, which is all a shared folder can promise anyway.
        if (writer <= 0) continue;
        // A separate error code, because a failure on one file must not end the scan, which stops
        // when ec is set.
        std::error_code rm;
        if (it->is_regular_file(rm) && fs::remove(it->path(), rm)) {
            ++removed;
            Log::Info("Removed the leftover temporary file " + it->path().string());
        }
    }
    return removed;
}

std::string Files::KeepAside(const std::string& path, std::string_view why) {
    // Chosen before the move, since the name depends on the copies already kept. On success
    // nothing is left at path.
    const std::string aside = AsidePath(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Warning(std::string(why) + "; it could not be kept aside as " + aside + " (" +
                     ec.message() + ")");
        return {};
    }
    Log::Warning(std::string(why) + "; kept aside as " + aside);
    // Pruning comes only after the new copy is in place, so a failed attempt costs no older copy.
    PruneKeptCopies(path);
    return aside;
}

std::string Files::KeepAsideBytes(const std::string& path, std::string_view bytes,
                                  std::string_view why) {
    // For contents the caller holds in memory: they are written out as a new copy, and the file at
    // path stays as it is.
    const std::string aside = AsidePath(path);
    if (!WriteFileAtomic(aside, bytes)) {
        Log::Warning(std::string(why) + "; it could not be kept aside as " + aside);
        return {};
    }
    Log::Warning(std::string(why) + "; kept aside as " + aside);
    PruneKeptCopies(path);
    return aside;
}

}  // namespace engine
