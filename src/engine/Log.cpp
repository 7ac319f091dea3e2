#include "engine/Log.h"

#include <cstdio>

#include "engine/Utf.h"

namespace engine {
namespace {

void WriteToStderr(Log::Level level, std::string_view line) {
  std::fprintf(stderr, "%s %.*s\n", level == Log::Level::Error ? "[error]" : "[info]",
               static_cast<int>(line.size()), line.data());
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = WriteToStderr;
  return sink;
}

}  // namespace

void Log::Info(std::string_view line) { CurrentSink()(Level::Info, line); }
void Log::Info(std::u16string_view line) { Info(ToUtf8(line)); }
void Log::Error(std::string_view line) { CurrentSink()(Level::Error, line); }
void Log::Error(std::u16string_view line) { Error(ToUtf8(line)); }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = sink ? std::move(sink) : Sink(WriteToStderr);
  return previous;
}

LogCapture::LogCapture() {
  m_previous = Log::SetSink([this](Log::Level level, std::string_view line) {
    m_lines.push_back({level, std::string(line)});
    if (m_previous) m_previous(level, line);
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(m_previous)); }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const Line& line : m_lines) n += line.text == text ? 1 : 0;
  return n;
}

}  // namespace engine
