#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's log: information and error lines in UTF-8, one call a line, from any thread. The
// sink is called by one thread at a time and must not log itself.
class Log {
 public:
  enum class Level { Info, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view line);
  static void Info(std::u16string_view line);
  static void Error(std::string_view line);
  static void Error(std::u16string_view line);

  // Replaces where lines go (standard error by default); returns the previous sink.
  static Sink SetSink(Sink sink);
};

// Collects log lines while it lives, and still passes them on; for tests and the script runner.
// Make it before the threads that log start, and read its lines once they have finished.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    Log::Level level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return m_lines; }
  int Count(std::string_view text) const;
  void Clear() { m_lines.clear(); }

 private:
  std::vector<Line> m_lines;
  Log::Sink m_previous;
};

}  // namespace engine
