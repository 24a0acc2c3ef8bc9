// Turning the bytes of an author's file into UTF-8 text: UTF-8 (with or without a byte-order
// mark), UTF-16 with a byte-order mark, and Windows-1255 Hebrew, within the size limits.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace himur::content {

// The largest file the game reads; a source is never larger than what it becomes.
inline constexpr size_t kLargestSourceFile = size_t{64} << 20;
// The longest source line, in bytes as stored: far beyond any text the screen can show
// (255 bytes at most), yet small enough that a broken file is refused before decoding.
inline constexpr size_t kLongestSourceLine = 16384;

struct SourceProblem {
  int line = 0;  // 0: the whole file
  std::string message;
};

// A file's text as UTF-8 without a byte-order mark, with what was recognised on the way
// (at most one note), or the one error that keeps it from being read.
struct SourceText {
  std::string utf8;
  std::vector<std::string> notes;
  std::optional<SourceProblem> error;
};

// Bytes -> UTF-8. Valid UTF-8 is taken as it is; a UTF-16 byte-order mark means UTF-16; bytes
// that are not UTF-8 but are Windows-1255 with Hebrew letters are read as Windows-1255, with
// a note; anything else is the error "not UTF-8: save the file as UTF-8". A line longer than
// kLongestSourceLine (ended by LF, CR LF or CR) is an error naming it, found before decoding.
SourceText DecodeSourceBytes(std::string_view bytes);

// Reads a file and decodes it; a file larger than kLargestSourceFile is refused unread.
SourceText ReadSourceFile(const std::filesystem::path& path);
// The same for the file `relative` inside the source folder `folder`, resolved beneath it:
// a link that leads out of the folder is refused, as the game refuses one.
SourceText ReadSourceFileBeneath(const std::filesystem::path& folder, const std::string& relative);

// The Unicode character of a Windows-1255 byte, or 0 where the code page has none.
char32_t Windows1255Character(unsigned char byte);

}  // namespace himur::content
