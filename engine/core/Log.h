#pragma once
// The engine's log at three levels. Lines go to stderr and to any sinks (tests read them there).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogRecord {
    LogLevel level;
    std::string message;
};

class Log {
  public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Whether lines are echoed to stderr (on by default; tests may quiet it).
    static void SetEchoToStderr(bool on);
    static int AddSink(std::function<void(const LogRecord&)> sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return records_; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { records_.clear(); }

  private:
    int id_;
    std::vector<LogRecord> records_;
};

}  // namespace engine
