// Decoding of source files: UTF-8 with or without a byte-order mark, UTF-16 with one,
// Windows-1255 Hebrew with a note, one error for anything else, and the size limits.
#include "visual/source_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/content_folder.h"
#include "files/source_file.h"
#include "tool_fixture.h"

namespace himur::content {
namespace {

struct DecodeCase {
  const char* what;
  std::string bytes;
  std::string utf8;  // expected text; unused when `error` is set
  bool noted;        // a note says how the file was read
  const char* error;
};

const DecodeCase kDecodeCases[] = {
    {"UTF-8", "title: \xD7\x90\n", "title: \xD7\x90\n", false, nullptr},
    {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFq\n", "q\n", false, nullptr},
    {"UTF-16 little-endian", std::string("\xFF\xFE\xD0\x05\n\0", 6), "\xD7\x90\n", false, nullptr},
    {"UTF-16 big-endian with a surrogate pair", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6),
     "\xF0\x9F\x98\x80", false, nullptr},
    {"UTF-16 with a lone surrogate", std::string("\xFF\xFE\x00\xDC", 4), "", false,
     "not valid UTF-16"},
    {"Windows-1255 Hebrew", "\xF9\xEC\xE5\xED \x96 1\r\n", "שלום \xE2\x80\x93 1\r\n", true,
     nullptr},
    {"Windows-1255 with niqqud and a maqaf", "\xE1\xC8\xCE", "\xD7\x91\xD6\xB8\xD6\xBE", true,
     nullptr},
    {"Latin-1 without Hebrew letters", "caf\xE9\n", "", false, "not UTF-8: save the file as UTF-8"},
    {"a byte Windows-1255 leaves undefined", "\xF9\xFF", "", false,
     "not UTF-8: save the file as UTF-8"},
    {"Windows-1255 Hebrew beside Latin words", "DNA \xE4-DNA", "DNA \xD7\x94-DNA", true, nullptr},
};

// The first error reported, or nullptr.
const Diagnostic* FirstError(const Diagnostics& diagnostics) {
  for (const auto& d : diagnostics.All()) {
    if (d.severity == Severity::kError) return &d;
  }
  return nullptr;
}

size_t NoteCount(const Diagnostics& diagnostics) {
  return diagnostics.All().size() - diagnostics.ErrorCount() - diagnostics.WarningCount();
}

TEST(SourceEncodingTest, FilesAreReadInTheEncodingTheyWereSavedIn) {
  for (const auto& c : kDecodeCases) {
    Diagnostics diagnostics;
    const std::string utf8 = DecodeSourceBytes(c.bytes, "source.txt", diagnostics);
    const Diagnostic* error = FirstError(diagnostics);
    if (c.error != nullptr) {
      ASSERT_TRUE(error) << c.what;
      EXPECT_NE(error->message.find(c.error), std::string::npos) << error->message;
      EXPECT_EQ(error->place.line, 0) << c.what;
      continue;
    }
    ASSERT_FALSE(error) << c.what << ": " << error->message;
    EXPECT_EQ(utf8, c.utf8) << c.what;
    EXPECT_EQ(NoteCount(diagnostics), c.noted ? 1u : 0u) << c.what;
  }
}

TEST(SourceEncodingTest, AnOverlongLineIsRefusedWithItsNumberBeforeDecoding) {
  const std::string longLine(kLongestSourceLine + 1, '\xFF');  // not even decodable
  const struct {
    const char* what;
    std::string bytes;
    int line;
  } cases[] = {
      {"after LF lines", "a\nb\n" + longLine, 3},
      {"after CR LF and CR lines", "a\r\nb\rc\r\n" + longLine + "\n", 4},
      {"exactly at the limit", std::string(kLongestSourceLine, 'a') + "\n", 0},
      {"UTF-16 after one line",
       std::string("\xFF\xFE"
                   "a\0\n\0",
                   6) +
           std::string(kLongestSourceLine + 2, 'a'),
       2},
  };
  for (const auto& c : cases) {
    Diagnostics diagnostics;
    DecodeSourceBytes(c.bytes, "source.txt", diagnostics);
    const Diagnostic* error = FirstError(diagnostics);
    if (c.line == 0) {
      EXPECT_FALSE(error) << c.what;
      continue;
    }
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->place.line, c.line) << c.what;
    EXPECT_NE(error->message.find("longer than"), std::string::npos) << c.what;
  }
}

TEST(SourceEncodingTest, AFileLargerThanTheGameReadsIsRefused) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("himur-large-source-" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream out(path, std::ios::binary);
    out << "a\n";
  }
  std::filesystem::resize_file(path, kMaxContentFileBytes + 1);  // sparse: no 64 MiB written
  Diagnostics diagnostics;
  ReadSourceFile(path, diagnostics);
  std::filesystem::remove(path);
  const Diagnostic* error = FirstError(diagnostics);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->place.line, 0);
  EXPECT_NE(error->message.find("larger than 64 MiB"), std::string::npos);
}

// The table agrees with the system's converter, byte by byte; 0xCA, which later versions of
// the code page define as U+05BA (holam haser for vav), is missing from the converter's table.
TEST(SourceEncodingTest, TheWindows1255TableAgreesWithIconv) {
  for (int byte = 0x80; byte < 0x100; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    const char32_t expected = byte == 0xCA ? 0x05BA : testing::IconvCharacter("CP1255", b);
    EXPECT_EQ(Windows1255Character(b), expected) << byte;
  }
}

}  // namespace
}  // namespace himur::content
