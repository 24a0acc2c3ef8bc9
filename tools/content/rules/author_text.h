// One text as an author wrote it (UTF-8, reading order) made into game bytes: the font
// conversions, trimming, the CP862 visual order and the 255-byte limit, with one note per
// file for the conversions. Used for every text of source files and of spreadsheets.
#pragma once

#include <string>
#include <string_view>

#include "messages/diagnostics.h"
#include "messages/message.h"
#include "rules/content_pack.h"
#include "visual/font_conversion.h"

namespace himur::content {

class AuthorTexts {
 public:
  // `file` names the file in the note.
  AuthorTexts(std::string file, Diagnostics& diagnostics, PositionUnit unit = PositionUnit::kLine);
  // The note at `notePlace` (a sheet of a spreadsheet), its line the first position.
  AuthorTexts(Place notePlace, Diagnostics& diagnostics, PositionUnit unit);
  // Reports the note of the conversions done, if any, at the first position they touched.
  ~AuthorTexts();
  AuthorTexts(const AuthorTexts&) = delete;
  AuthorTexts& operator=(const AuthorTexts&) = delete;

  // The text in game bytes at `place`. An empty text, a character the font lacks and more
  // than 255 bytes are errors there; the text is then empty (a text the game shows never
  // is). `what` names the kind of text in the error; `position` is the line or row the note
  // lists for a conversion.
  PackText Text(std::string_view utf8, const Place& place, int position, const Message& what);

 private:
  Place notePlace_;
  Diagnostics& diagnostics_;
  ConversionNotes notes_;
};

}  // namespace himur::content
