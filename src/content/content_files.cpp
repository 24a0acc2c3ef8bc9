// Content-file reading: placeholder until the reader lands.
#include "content/content_files.h"

#include <utility>

#include "platform/program_stop.h"

namespace himur {

ContentFiles::ContentFiles(Platform& platform, std::filesystem::path folder)
    : platform_(platform), folder_(std::move(folder)) {}

void ContentFiles::OpenContentFile(std::string_view) {}
int16_t ContentFiles::ReadNumberLine() { return 0; }
HebrewText ContentFiles::ReadTextLine() { return {}; }
void ContentFiles::SkipLine() {}
void ContentFiles::CloseContentFile() {}
int16_t ContentFiles::PickRecordNumber(int16_t count) {
  return static_cast<int16_t>(platform_.RandomBelow(static_cast<uint16_t>(count)) + 1);
}
void ContentFiles::StopWithRuntimeError(int code) { throw ProgramStop{code, {}, {}}; }

}  // namespace himur
