// The runtime error report of the content files: the exact line for standard output, and
// the table that maps the operating system's errors onto the report's codes.
#pragma once

#include <string>

#include "content/content_error.h"

namespace himur::content {

struct SystemErrorCode {
  int code;           // the report's code, 1..255
  const char* words;  // the problem in plain words, for standard error
};

// The code for an operating-system error number met at an open or a read;
// `folderMissing` tells a missing file from a missing folder on the way.
SystemErrorCode CodeForSystemError(int errorNumber, bool folderMissing);

// "Runtime error 002 at 0001:0010.\r\n"
std::string RuntimeErrorReport(int code, ErrorPlace place);

}  // namespace himur::content
