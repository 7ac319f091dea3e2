#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "nrbf/ClassInfo.h"
#include "nrbf/Enums.h"
#include "nrbf/Graph.h"

namespace nrbf {

// Reads one stream of the binary format into a graph. Any byte string is safe input: a stream
// that breaks the format gives no graph and a reason, never a crash, a hang or an allocation
// beyond MemoryBound of its size.
class Reader {
 public:
  // For class records that carry no member types: sets the type of each member the caller knows
  // to be stored bare to that primitive; members left alone stay Object (a record follows).
  using BareMembers = std::function<void(const ClassInfo&, std::span<MemberType> types)>;

  struct Result {
    std::optional<Graph> graph;
    std::string error;  // empty on success
    size_t offset = 0;  // where reading stopped on failure
  };

  static Result Read(std::span<const uint8_t> bytes, const BareMembers& bareMembers = {});

  // Inline records (an object written in place of a member) may nest this deep.
  static constexpr int kMaxDepth = 64;

  // The most heap a read takes, the graph it returns included: kMemoryPerByte bytes for each
  // byte of the stream, plus kMemorySlack. A stream that would need more is refused, so a file
  // can never make the reader take much more than its size; well-formed streams of the save
  // file's shape take about six bytes a byte.
  static constexpr size_t kMemoryPerByte = 16;
  static constexpr size_t kMemorySlack = size_t{1} << 20;
  static constexpr size_t MemoryBound(size_t streamBytes) {
    return streamBytes > (SIZE_MAX - kMemorySlack) / kMemoryPerByte
               ? SIZE_MAX
               : streamBytes * kMemoryPerByte + kMemorySlack;
  }
};

}  // namespace nrbf
