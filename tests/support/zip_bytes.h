// Zip archives built byte by byte for tests and benchmarks, including what no honest writer
// makes: sizes that lie, directory entries that share one member's data, members far larger
// inflated than stored, built without ever holding the inflated bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace himur::testing {

// Uncompressed bytes as pieces, each repeated: {"<a>", 1}, {std::string(1 << 20, ' '), 200}
// stands for 200 MiB of spaces after "<a>".
struct Piece {
  std::string text;
  uint64_t times = 1;
};
using Pieces = std::vector<Piece>;

struct ZipEntry {
  std::string name;
  Pieces content;
  bool deflated = true;
  // The size the directory declares, when it is not the real one (above 4 GiB: ZIP64).
  std::optional<uint64_t> declaredSize = std::nullopt;
  // Directory entries that name the data of an earlier entry (its index) instead of their own.
  std::optional<size_t> sameDataAs = std::nullopt;
};

// The archive's bytes: local headers with their data, the central directory, its end record.
std::string ZipBytes(const std::vector<ZipEntry>& entries);

// The pieces' bytes joined, for small contents.
std::string Joined(const Pieces& pieces);

}  // namespace himur::testing
