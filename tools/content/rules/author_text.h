// One text as an author wrote it (UTF-8, reading order) made into game bytes: the font
// conversions, trimming, the CP862 visual order and the 255-byte limit, with one note per
// file for the conversions. Used for every text of source files and of spreadsheets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/content_bytes.h"
#include "messages/diagnostics.h"
#include "rules/content_pack.h"
#include "visual/font_conversion.h"

namespace himur::content {

// The most bytes of a line the game reads.
inline constexpr size_t kLongestGameText = kMaxTextBytes;

class AuthorTexts {
 public:
  // `file` names the file in the note; `unit` names a position in it ("line", "row").
  AuthorTexts(std::string file, Diagnostics& diagnostics, std::string unit = "line");
  // The note at `notePlace` (a sheet of a spreadsheet), its line the first position.
  AuthorTexts(Place notePlace, Diagnostics& diagnostics, std::string unit);
  // Reports the note of the conversions done, if any, at the first position they touched.
  ~AuthorTexts();
  AuthorTexts(const AuthorTexts&) = delete;
  AuthorTexts& operator=(const AuthorTexts&) = delete;

  // The text in game bytes, or nullopt after an error at `place` (an empty text, a character
  // the font lacks, more than 255 bytes). `what` names the kind of text in the error;
  // `position` is the line or row the note lists for a conversion.
  std::optional<PackText> Text(std::string_view utf8, const Place& place, int position,
                               const char* what);

 private:
  Place notePlace_;
  Diagnostics& diagnostics_;
  ConversionNotes notes_;
};

}  // namespace himur::content
