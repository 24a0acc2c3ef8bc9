// What goes wrong when content is read: the report's code and place, the file and line, and
// the problem in plain words, kept apart so that the game and the tool each word it their way.
#pragma once

#include <cstdint>
#include <string>

namespace himur {

// Places in the reader that the failure report names as "SSSS:OOOO" (see docs/content-files.md).
enum class ErrorPlace : uint16_t {
  kDirect = 0x0000,       // StopWithRuntimeError called with a code alone
  kOpen = 0x0010,         // opening the file
  kRead = 0x0020,         // reading the file into memory
  kNumberLine = 0x0030,   // a count or level line, also when reached by a record pick
  kPick = 0x0040,         // PickRecordNumber: negative count
  kClose = 0x0050,        // closing the file (reserved: files are read whole when opened)
  kContentLimit = 0x0060  // content with which a draw can never be accepted
};

// The code for content that breaks a limit so that a draw loop could never end.
inline constexpr int kContentLimitCode = 150;

struct ContentError {
  int code = 0;  // the exit status and the report's code, 1..255
  ErrorPlace place = ErrorPlace::kDirect;
  std::string file;     // the content file's name as the game used it; empty when none
  int32_t line = 0;     // the 1-based line the problem lies on; 0 when it is the whole file
  std::string problem;  // the plain words after "FILE, line L: "

  // "FILE, line L: problem", "FILE: problem" or the problem alone, with every byte that a
  // terminal would not show as itself written as \xNN.
  std::string Describe() const;
};

}  // namespace himur
