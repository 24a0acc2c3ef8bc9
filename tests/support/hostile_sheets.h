// Small spreadsheet files made to exhaust a reader that trusts them: memory bombs, message
// floods, counters that overflow, zips that lie. Each is made on demand, and each must end
// with one clear error (or, for a flood, a screenful of them); the tests check that and the
// benchmarks measure the time and memory each takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace himur::testing {

struct HostileSheet {
  const char* name;   // the shape, as the test and the benchmark name it
  const char* file;   // the name it is saved under: its extension chooses the reader
  const char* words;  // words of the error it ends with
  std::string (*bytes)();
  // The errors printed: 1 for a file refused at once, more for a flood that is cut short.
  int errorsShown = 1;
};

const std::vector<HostileSheet>& HostileSheets();

// Shapes that scale, for the tests that count a reader's work against its input. An ODS file
// of `rows` rows whose level cell (a level that is no whole number) has a number style of
// `conditions` conditions (style:map).
std::string OdsConditionsInCells(uint64_t conditions, uint64_t rows);
// An ODS file of `rows` rows whose question cell holds a date typed as a ratio, in a date
// style whose literal text holds `literalBytes` (a multiple of 1024), and whose level is none.
std::string OdsDateLiteralInCells(uint64_t literalBytes, uint64_t rows);

}  // namespace himur::testing
