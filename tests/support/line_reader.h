// The content files read one line operation at a time, rereading from the first line for
// every pass: the reference that the game's whole-file readers must agree with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "text/hebrew_text.h"

namespace himur::testing {

class LineReader {
 public:
  LineReader(Platform& platform, std::filesystem::path folder)
      : platform_(platform), folder_(std::move(folder)) {}

  // Reads the file from disk again and starts at its first line; failures stop the program
  // as the game's open does.
  void OpenContentFile(std::string_view name);
  // Starts over on `bytes` as the content of the file `name`, as if read from disk.
  void OpenBytes(std::string name, std::string bytes);
  // Passes blank lines, then reads a number token; failures stop the program with the
  // game's report (code 106 or 201 at the number line).
  int16_t ReadNumberLine();
  HebrewText ReadTextLine();
  void SkipLine();
  void CloseContentFile();
  // The line the position is in.
  int32_t CurrentLine() const { return LineAt(position_); }
  // RandomBelow(count) + 1; a negative count stops the program, naming the line of the
  // number read last.
  int16_t PickRecordNumber(int16_t count);

 private:
  int32_t LineAt(size_t offset) const;

  Platform& platform_;
  std::filesystem::path folder_;
  std::string name_;
  std::string bytes_;
  size_t position_ = 0;
  int32_t lastNumberLine_ = 0;
};

}  // namespace himur::testing
