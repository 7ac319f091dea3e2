/*
 * Sends log lines to one process-wide sink. The overloads all end in Write, which calls the sink
 * under the mutex that SetSink also takes, so a sink is not swapped while a line passes through
 * it. LogCapture installs itself as the sink and forwards to the one it displaced.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

#include "base/Utf.h"

namespace engine {
namespace {

void WriteToStderr(Log::Level level, std::string_view line) {
  std::fprintf(stderr, "%s %.*s\n", level == Log::Level::Error ? "[error]" : "[info]",
               static_cast<int>(line.size()), line.data());
}

// The sink and the mutex that serialises every use of it: lines from any thread arrive whole and
// one at a time.
struct Output {
  std::mutex mutex;
  Log::Sink sink = WriteToStderr;
};

Output& Current() {
  static Output output;
  return output;
}

void Write(Log::Level level, std::string_view line) {
  Output& output = Current();
  const std::lock_guard lock(output.mutex);
  output.sink(level, line);
}

}  // namespace

void Log::Info(std::string_view line) {
  Write(Level::Info, line);
}
void Log::Info(std::u16string_view line) {
  Info(base::ToUtf8(line));
}
void Log::Error(std::string_view line) {
  Write(Level::Error, line);
}
void Log::Error(std::u16string_view line) {
  Error(base::ToUtf8(line));
}

Log::Sink Log::SetSink(Sink sink) {
  Output& output = Current();
  const std::lock_guard lock(output.mutex);
  Sink previous = std::move(output.sink);
  // Calling an empty std::function throws, so an empty sink brings back standard error instead.
  output.sink = sink ? std::move(sink) : Sink(WriteToStderr);
  return previous;
}

LogCapture::LogCapture() {
  m_previous = Log::SetSink([this](Log::Level level, std::string_view line) {
    m_lines.push_back({level, std::string(line)});
    if (m_previous) m_previous(level, line);
  });
}

LogCapture::~LogCapture() {
  // Nested captures must end in reverse order, or the sink of one already destroyed is put back.
  Log::SetSink(std::move(m_previous));
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const Line& line : m_lines) n += line.text == text ? 1 : 0;
  return n;
}

}  // namespace engine
