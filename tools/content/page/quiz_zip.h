// A zip that a teacher chose in the page, unpacked by the same zip reader and within the same
// limits as a spreadsheet: only the entries a quiz may be read from (.dat files, and the files
// of subjects/ and remarks/ folders) are inflated, each beneath the folder it is unpacked to.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "messages/diagnostics.h"

namespace himur::content {

// The entries of the zip `zip` (named `file` in messages) that a quiz may be read from,
// written beneath `out` under their own names; the names written, in the zip's order. An
// entry whose name leads outside the zip's folder (absolute, or with a "." or ".." part), or
// repeats an earlier entry's name, is passed over, and one note counts them. An entry too
// large, damaged, or past the zip's limit in all is an error, and the folder then holds what
// was written before it.
std::vector<std::string> UnpackQuizZip(const std::filesystem::path& zip, const std::string& file,
                                       const std::filesystem::path& out, Diagnostics& diagnostics);

}  // namespace himur::content
