// Plain text as every room compares it: trimmed of the blanks around it, and ASCII letters
// in one case.
#pragma once

#include <string>
#include <string_view>

namespace himur::content {

// Without spaces, tabs, CRs and no-break spaces (which word processors put at the start of a
// line) at either end.
std::string_view Trim(std::string_view text);

// `text` with its ASCII capitals made small: file names, English words and names of columns
// match in any letter case.
std::string LowerAscii(std::string_view text);

}  // namespace himur::content
