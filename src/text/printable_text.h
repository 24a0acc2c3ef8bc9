// Bytes made safe to print in a one-line report: whatever a terminal could obey or that would
// break the line is shown as \xNN, so that a report is always one line of plain text.
#pragma once

#include <string>
#include <string_view>

namespace himur {

// Returns `bytes` with every byte that is not printable written as \xNN (two upper-case hex
// digits): control bytes, DEL, the backslash itself (so that the form reads back without
// doubt), and every byte of 0x80 and above. With `allowUtf8`, well-formed UTF-8 sequences of
// printable characters pass as they are; C1 controls, line and paragraph separators, bidi
// controls and the byte-order mark are still escaped, byte by byte.
std::string EscapeForReport(std::string_view bytes, bool allowUtf8);

// Returns the UTF-8 text `text` with only the characters that change how a line is laid out or
// ordered (bidi controls and marks, C1 controls, line and paragraph separators, the byte-order
// mark) written as \xNN, byte by byte, as EscapeForReport writes them: for a page, where the
// rest of the text is shown as it is.
std::string EscapeLayoutControls(std::string_view text);

}  // namespace himur
