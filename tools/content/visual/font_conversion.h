// The characters an author cannot help typing that the game's font lacks, turned into the
// ones it has (maqaf to "-", typographic quotes to ASCII ones, × to ·...), and one note per file
// saying where that was done.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/message.h"

namespace himur::content {

// What a conversion did; the order is the order in which a note lists them.
enum class Conversion {
  kMaqaf,
  kGershayim,
  kGeresh,
  kDoubleQuotes,
  kSingleQuotes,
  kDash,
  kTab,
  kNoBreakSpace,
  kEllipsis,
  kTimes,
  kMinus,
  kPointsRemoved,
};

struct ConvertedText {
  std::string utf8;
  std::vector<Conversion> done;  // each kind once, in the order of the enumeration
};

// Replaces the characters of the conversion table in UTF-8 text and removes niqqud and
// cantillation marks; every other character is left for the CP862 conversion to judge.
// Bytes that are not UTF-8 pass unchanged.
ConvertedText ConvertToFontCharacters(std::string_view utf8);

// What a position in a file is: a line of a source file, a row of a sheet.
enum class PositionUnit { kLine, kRow };

// Collects the conversions of one file, by line (or row), for the one note about them.
class ConversionNotes {
 public:
  explicit ConversionNotes(PositionUnit unit = PositionUnit::kLine) : unit_(unit) {}

  void Add(const std::vector<Conversion>& done, int position);
  bool Empty() const { return positions_.empty(); }
  int FirstPosition() const;
  // "converted for the game's font: maqaf (־) to \"-\" on lines 3 and 7; ..."
  Message Note() const;

 private:
  PositionUnit unit_;
  std::map<Conversion, std::vector<int>> positions_;
};

}  // namespace himur::content
