// Reading of the content files: one file open at a time, read-only, line by line with the
// byte rules of the content formats, the shared record pick and the runtime error report.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/hebrew_text.h"
#include "platform/platform.h"

namespace himur {

class ContentFiles {
 public:
  // Files are looked up in `folder` (the working folder in the game).
  ContentFiles(Platform& platform, std::filesystem::path folder);

  void OpenContentFile(std::string_view name);
  int16_t ReadNumberLine();
  HebrewText ReadTextLine();
  void SkipLine();
  void CloseContentFile();
  int16_t PickRecordNumber(int16_t count);
  [[noreturn]] void StopWithRuntimeError(int code);

 private:
  Platform& platform_;
  std::filesystem::path folder_;
};

}  // namespace himur
