// The save codec against the .NET binary formatter under Mono, on the same record in the same
// run: rounds alternate between the two, each timing encode and decode in memory for a fixed
// time, and the medians and their ratio are printed. Timings only: it fails when it cannot run,
// never on the figures.
//   pictile_formatter_bench [--rounds N] [--round-ms MS]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FullRecord.h"
#include "state/SavesValuesData.h"

// POSIX leaves this declaration to the program. Passing it to the spawn gives Mono the environment
// of this process.
extern char** environ;

namespace {

constexpr int kBatch = 20;  // records between clock reads, as on the formatter's side
volatile size_t g_sink;     // where the results go, so that the work is not optimised away

// Microseconds per record, averaged over one round.
struct Timing {
  double encodeUs = 0;
  double decodeUs = 0;
  double Total() const { return encodeUs + decodeUs; }
};

// Times batches of encodes and decodes in turn until budgetMs has passed, then divides each sum by
// the number of records. The budget covers both halves together. If 1000 records took 5 ms to
// encode and 15 ms to decode, the result is {5, 15} and Total() is 20.
Timing TimeOurs(const SavesValuesData& record, double budgetMs) {
  using Clock = std::chrono::steady_clock;
  // Encoded once, outside the timed part, so that the decode half measures decoding alone.
  const std::vector<uint8_t> file = record.Encode();
  Clock::duration encode{}, decode{};
  long records = 0;
  const Clock::time_point start = Clock::now();
  size_t sink = 0;
  // The budget is checked between batches, so a round can overrun by up to one batch. The test for
  // zero records forces at least one batch, which keeps the division below from dividing by zero.
  while (std::chrono::duration<double, std::milli>(Clock::now() - start).count() < budgetMs ||
         records == 0) {
    const Clock::time_point t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) sink += record.Encode().size();
    const Clock::time_point t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      // Each decode fills a new object, so building and destroying it counts as decode time.
      // Adding a decoded field to sink makes the result used.
      SavesValuesData back;
      std::string error;
      sink += static_cast<size_t>(SavesValuesData::Decode(file, back, error)) + back.etap[0];
    }
    const Clock::time_point t2 = Clock::now();
    encode += t1 - t0;
    decode += t2 - t1;
    records += kBatch;
  }
  g_sink = sink;
  const auto perRecordUs = [records](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(records);
  };
  return {perRecordUs(encode), perRecordUs(decode)};
}

// The formatter's timing program under Mono, fed one round at a time through pipes.
class Formatter {
 public:
  // The order matters: closing the pipes first gives the child the end of its input, and only then
  // does waitpid block until it has exited. The guards cover a Start that failed early or never
  // ran.
  ~Formatter() {
    if (m_in) std::fclose(m_in);
    if (m_out) std::fclose(m_out);
    if (m_pid > 0) waitpid(m_pid, nullptr, 0);
  }

  // False, with the reason, when Mono or the timing program cannot be started.
  bool Start(const std::string& program, const std::string& recordFile, std::string& why) {
    if (!std::filesystem::exists(program)) {
      why = program + " was not built (mcs was not found when the build was configured)";
      return false;
    }
    // Index 0 of each pair is the read end, index 1 the write end. The child reads its requests
    // from toChild and writes its answers to fromChild.
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
      why = "pipe failed";
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    // The child must not keep the parent's ends. Holding the write end of its own input, it would
    // never see that input end.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::string mono = "mono";
    std::vector<char*> argv = {mono.data(), const_cast<char*>(program.c_str()),
                               const_cast<char*>(recordFile.c_str()), nullptr};
    const int spawned = posix_spawnp(&m_pid, "mono", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends. While it held the write end of fromChild open, a read
    // after the child's death would block instead of reporting the end of the stream.
    close(toChild[0]);
    close(fromChild[1]);
    // Opened before the spawn result is looked at, so that the destructor closes both pipes on
    // either outcome.
    m_in = fdopen(toChild[1], "w");
    m_out = fdopen(fromChild[0], "r");
    if (spawned != 0) {
      // A failed spawn leaves the pid unspecified, and zero keeps the destructor from waiting on
      // it.
      m_pid = 0;
      why = "mono could not be started";
      return false;
    }
    long bytes = 0;
    // The first thing the program prints is the size of the record in its own format. Reading it
    // blocks until Mono is up, so start-up time stays out of the rounds.
    if (std::fscanf(m_out, "%ld", &bytes) != 1) {
      why = "the timing program under Mono could not read the record";
      return false;
    }
    m_fileBytes = bytes;
    return true;
  }

  long FileBytes() const { return m_fileBytes; }

  // One request line with the budget in milliseconds gets one answer of two numbers, encode and
  // decode microseconds per record. Empty when the child has gone or answers with something else.
  std::optional<Timing> Round(double budgetMs) {
    std::fprintf(m_in, "%.3f\n", budgetMs);
    // Without the flush the request could stay in the stdio buffer while both sides wait for each
    // other.
    std::fflush(m_in);
    Timing timing;
    if (std::fscanf(m_out, "%lf %lf", &timing.encodeUs, &timing.decodeUs) != 2) {
      return std::nullopt;
    }
    return timing;
  }

 private:
  pid_t m_pid = 0;
  FILE* m_in = nullptr;
  FILE* m_out = nullptr;
  long m_fileBytes = 0;
};

// Takes a copy, so the caller's rounds keep their order. {3, 1, 2} gives 2, and {4, 1, 3, 2} gives
// (2 + 3) / 2 = 2.5. The list must not be empty, which main ensures by asking for at least one
// round.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The total here is the sum of the two medians, which can differ from the median of the totals
// that the ratio uses. Encodes 1, 2, 9 with decodes 9, 1, 2 print a total of 4, while the round
// totals 10, 3, 11 have the median 10.
void PrintLine(const char* name, double encode, double decode) {
  std::printf("  %-28s encode %8.2f us  decode %8.2f us  total %8.2f us\n", name, encode, decode,
              encode + decode);
}

int Usage() {
  std::fprintf(stderr, "usage: pictile_formatter_bench [--rounds N] [--round-ms MS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7;
  double roundMs = 500;
  // Flags come in pairs with their values, so a flag at the end without one is a usage error.
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (flag == "--rounds") {
      rounds = std::atoi(value.c_str());
    } else if (flag == "--round-ms") {
      roundMs = std::atof(value.c_str());
    } else {
      return Usage();
    }
  }
  // Text that is not a number reads as 0 and is refused here. The negated form of the second test
  // also refuses NaN, which fails every comparison.
  if (rounds < 1 || rounds > 1000 || !(roundMs > 0 && roundMs <= 60000)) return Usage();
  std::signal(SIGPIPE, SIG_IGN);  // a timing program that dies shows as a short read

  const SavesValuesData record(FullRecord());
  const std::vector<uint8_t> bytes = record.Encode();
  std::string recordFile =
      (std::filesystem::temp_directory_path() / "pictile-formatter-bench-XXXXXX").string();
  // mkstemp replaces the XXXXXX in place, so recordFile holds the real name from here on.
  const int fd = mkstemp(recordFile.data());
  if (fd < 0) {
    std::perror("pictile_formatter_bench: temporary file");
    return 1;
  }
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);

  int status = 0;
  {
    // The enclosing block ends the child before the record file is removed: the destructor runs at
    // its closing brace and waits for the exit.
    Formatter formatter;
    std::string why;
    if (!written) {
      std::fprintf(stderr, "pictile_formatter_bench: could not write the record file\n");
      status = 1;
    } else if (!formatter.Start(PICTILE_FORMATTER_TIMING, recordFile, why)) {
      // Not a failure of the benchmark: the machine lacks the reference.
      std::printf("skipped: %s\n", why.c_str());
    } else {
      std::printf("full record, %zu bytes ours, %ld bytes the formatter's; %d rounds of %.0f ms\n",
                  bytes.size(), formatter.FileBytes(), rounds, roundMs);
      formatter.Round(roundMs);  // warms up Mono's compiler; not counted
      TimeOurs(record, roundMs);
      std::vector<double> theirEncode, theirDecode, theirTotal, ourEncode, ourDecode, ourTotal;
      // Each round measures both sides back to back, so a slow spell of the machine tends to weigh
      // on both.
      for (int r = 0; r < rounds && status == 0; ++r) {
        const std::optional<Timing> theirs = formatter.Round(roundMs);
        if (!theirs) {
          std::fprintf(stderr, "pictile_formatter_bench: the timing program stopped answering\n");
          status = 1;
          break;
        }
        const Timing ours = TimeOurs(record, roundMs);
        std::printf("round %d: formatter %.2f us, ours %.2f us, ratio %.1f\n", r + 1,
                    theirs->Total(), ours.Total(), theirs->Total() / ours.Total());
        theirEncode.push_back(theirs->encodeUs);
        theirDecode.push_back(theirs->decodeUs);
        theirTotal.push_back(theirs->Total());
        ourEncode.push_back(ours.encodeUs);
        ourDecode.push_back(ours.decodeUs);
        ourTotal.push_back(ours.Total());
      }
      if (status == 0) {
        std::printf("medians of %d rounds, per record, encode and decode in memory:\n", rounds);
        PrintLine(".NET formatter under Mono", Median(theirEncode), Median(theirDecode));
        PrintLine("pictile save codec", Median(ourEncode), Median(ourDecode));
        std::printf("  ratio (formatter / ours, median totals) %.1f\n",
                    Median(theirTotal) / Median(ourTotal));
      }
    }
  }
  std::filesystem::remove(recordFile);
  return status;
}
