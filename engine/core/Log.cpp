/*
 * Fans each message out to stderr and to registered callbacks. The echo flag, the id counter and
 * the sinks share one function-local static, built on first use, so logging also works during
 * static initialisation elsewhere. The level helpers funnel into Write, which echoes the line and
 * then hands one record to the sinks in turn. LogCapture is such a sink, storing what it receives
 * until its destructor unregisters it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {
struct LogState {
    bool echo = true;
    int nextId = 1;
    std::map<int, std::function<void(const LogRecord&)>> sinks;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    if (s.echo) {
        // The view need not end in a null byte, so its length is passed as the precision of %.*s.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()),
                     message.data());
    }
    LogRecord rec{level, std::string(message)};
    // Copy so a sink may remove itself.
    auto sinks = s.sinks;
    // The map is ordered by id, so sinks run in the order they were added. One added during this
    // loop is not called for this record.
    for (auto& [id, sink] : sinks) sink(rec);
}

void Log::SetEchoToStderr(bool on) {
    State().echo = on;
}

int Log::AddSink(std::function<void(const LogRecord&)> sink) {
    auto& s = State();
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](const LogRecord& r) { records_.push_back(r); });
}
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (auto& r : records_)
        if (r.level == level && r.message.find(text) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& r : records_)
        if (r.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
