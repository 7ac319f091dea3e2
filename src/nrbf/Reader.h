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
// larger than the input justifies.
class Reader {
 public:
  // For class records that carry no member types: the primitive type of member `member` when
  // the caller knows it is stored bare, or nullopt when a record follows.
  using BareMember = std::function<std::optional<PrimitiveType>(const ClassInfo&, size_t member)>;

  struct Result {
    std::optional<Graph> graph;
    std::string error;  // empty on success
    size_t offset = 0;  // where reading stopped on failure
  };

  static Result Read(std::span<const uint8_t> bytes, const BareMember& bareMember = {});

  // Inline records (an object written in place of a member) may nest this deep.
  static constexpr int kMaxDepth = 64;
};

}  // namespace nrbf
