// The proof that the whole-file readers keep what reading line by line gives: for every
// pass of every kind of file and every record a pick can reach (every counted record of
// wrong.dat), the same texts, numbers, lines and failure.
#pragma once

#include <string>
#include <string_view>

namespace himur::testing {

// Compares the readers of `bytes` (as the file "f.dat") with rereading it line by line for
// records 1..min(pick range, mostRecords); returns what first differs, or an empty text.
std::string ReadersDisagreement(std::string_view bytes, int mostRecords);

}  // namespace himur::testing
