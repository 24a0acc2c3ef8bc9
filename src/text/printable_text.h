// Texts from outside (file names, tokens, content) made safe for a one-line message: every
// byte a terminal would not show as itself is written as \xNN.
#pragma once

#include <string>
#include <string_view>

namespace himur {

// Printable ASCII stays as it is; with `allowUtf8`, so do well-formed UTF-8 sequences of
// printable characters (C1 controls and the bidi controls are escaped byte by byte). Every
// other byte, line ends, NUL and ESC among them, becomes \xNN.
std::string EscapeForReport(std::string_view bytes, bool allowUtf8 = false);

}  // namespace himur
