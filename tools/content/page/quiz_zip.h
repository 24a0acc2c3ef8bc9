// A zip that a teacher chose in the page, unpacked by the same zip reader and within the same
// limits as a spreadsheet: only the entries a quiz may be read from (.dat files, and the files
// of subjects/ and remarks/ folders) are inflated, each beneath the folder it is unpacked to.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "messages/diagnostics.h"

namespace himur::content {

// Why a zip was not unpacked, for the page to say in its own words: the first problem met.
enum class ZipProblem {
  kNone,
  kNotZip,         // not a zip the reader opens
  kEntryTooLarge,  // an entry declares more than a content file may hold
  kTooLargeInAll,  // the entries declare more than a zip may unpack to in all
  kDamagedEntry,   // an entry cannot be inflated to the size it declares
};

struct UnpackedZip {
  std::vector<std::string> names;  // the entries written, in the zip's order
  ZipProblem problem = ZipProblem::kNone;
  std::string entry;  // the entry of the problem, where it has one
};

// The entries of the zip `zip` (named `file` in messages) that a quiz may be read from,
// written beneath `out` under their own names. An entry whose name leads outside the zip's
// folder (absolute, or with a "." or ".." part), or repeats an earlier entry's name, is passed
// over, and one note counts them. The sizes the entries declare are judged before any is
// inflated; an entry too large, damaged, or past the zip's limit in all is an error, and the
// folder then holds what was written before it.
UnpackedZip UnpackQuizZip(const std::filesystem::path& zip, const std::string& file,
                          const std::filesystem::path& out, Diagnostics& diagnostics);

}  // namespace himur::content
