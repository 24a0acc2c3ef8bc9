// Small spreadsheet files made to exhaust a reader that trusts them: memory bombs, message
// floods, counters that overflow, zips that lie. Each is made on demand, and each must end
// with one clear error (or, for a flood, a screenful of them); the tests check that and the
// benchmarks measure the time and memory each takes.
#pragma once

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

}  // namespace himur::testing
