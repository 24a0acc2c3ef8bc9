// Turning the bytes of an author's file into UTF-8 text: UTF-8 (with or without a byte-order
// mark), UTF-16 with a byte-order mark, and Windows-1255 Hebrew, within the line limit.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "messages/diagnostics.h"

namespace himur::content {

// The longest source line, in bytes as stored: far beyond any text the screen can show
// (255 bytes at most), yet small enough that a broken file is refused before decoding.
inline constexpr size_t kLongestSourceLine = 16384;

// The UTF-8 byte-order mark: skipped when read, written at the start of CSV and TSV files.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Bytes of the file `file` -> UTF-8 without a byte-order mark. Valid UTF-8 is taken as it is;
// a UTF-16 byte-order mark means UTF-16; bytes that are not UTF-8 but are Windows-1255 with
// Hebrew letters are read as Windows-1255, with a note; anything else is the error "not
// UTF-8: save the file as UTF-8"; Hebrew garbled by a wrong encoding and saved again is one
// error that says so. A line longer than kLongestSourceLine (ended by LF, CR LF
// or CR) is an error naming it, found before decoding. After an error the text is empty.
std::string DecodeSourceBytes(std::string bytes, const std::string& file, Diagnostics& diagnostics);

// The Unicode character of a Windows-1255 byte, or 0 where the code page has none.
char32_t Windows1255Character(unsigned char byte);

}  // namespace himur::content
