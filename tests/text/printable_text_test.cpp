// Report escaping: a report built from hostile bytes stays one line that no terminal obeys,
// while ordinary ASCII and, where allowed, Hebrew names print as they are.
#include "text/printable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace himur {
namespace {

struct EscapeCase {
  const char* what;
  std::string bytes;
  bool allowUtf8;
  std::string shown;
};

const EscapeCase kCases[] = {
    {"plain ASCII", "q.dat, line 3", false, "q.dat, line 3"},
    {"line feed in a name", "a\nb.dat", false, "a\\x0Ab.dat"},
    {"carriage return and NUL", std::string("a\r\0b", 4), false, "a\\x0D\\x00b"},
    {"escape sequence", "\x1B[2J\x1B]0;title\x07", false, "\\x1B[2J\\x1B]0;title\\x07"},
    {"DEL and the backslash", "a\x7F\\b", false, "a\\x7F\\x5Cb"},
    {"Hebrew without UTF-8 allowed", "\xD7\x90", false, "\\xD7\\x90"},
    {"Hebrew with UTF-8 allowed", "\xD7\x90\xD7\x91.txt", true, "\xD7\x90\xD7\x91.txt"},
    {"CP862 bytes are not UTF-8", "\x80\x81", true, "\\x80\\x81"},
    {"C1 control CSI as UTF-8",
     "\xC2\x9B"
     "2J",
     true, "\\xC2\\x9B2J"},
    {"bidi override",
     "a\xE2\x80\xAE"
     "b",
     true, "a\\xE2\\x80\\xAEb"},
    {"line separator",
     "a\xE2\x80\xA8"
     "b",
     true, "a\\xE2\\x80\\xA8b"},
    {"truncated sequence at the end", "a\xD7", true, "a\\xD7"},
    {"overlong slash", "\xC0\xAF", true, "\\xC0\\xAF"},
    {"emoji", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
};

TEST(EscapeForReportTest, EveryByteThatIsNotPrintableIsShownAsHex) {
  for (const auto& c : kCases) {
    EXPECT_EQ(EscapeForReport(c.bytes, c.allowUtf8), c.shown) << c.what;
  }
}

TEST(EscapeForReportTest, NoByteOfTheResultIsAControlByte) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  for (const bool allowUtf8 : {false, true}) {
    for (const char byte : EscapeForReport(all, allowUtf8)) {
      const auto b = static_cast<unsigned char>(byte);
      EXPECT_TRUE(b >= 0x20 && b != 0x7F) << static_cast<int>(b);
    }
  }
}

}  // namespace
}  // namespace himur
