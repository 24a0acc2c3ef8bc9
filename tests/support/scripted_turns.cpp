// Small valid content, scripted turn keys and the draws of a turn for whole-game tests.
#include "scripted_turns.h"

#include <fstream>
#include <initializer_list>
#include <string_view>

#include "content_lines.h"
#include "platform/key_codes.h"

namespace himur::testing {

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

void WriteSmallContent(const std::filesystem::path& folder) {
  Write(folder / "subject.dat",
        Lines({"4", "q.dat", Cp862("תוצרא").view(), "q.dat", Cp862("רפס").view(), "q.dat",
               Cp862("עדמ").view(), "q.dat", Cp862("טרופס").view()}));
  Write(folder / "q.dat",
        Lines({"4", "1", "?1", kSmallContentAnswers[0].view(), "2", "?2",
               kSmallContentAnswers[1].view(), "3", "?3", kSmallContentAnswers[2].view(), "9", "?4",
               kSmallContentAnswers[3].view()}));
  Write(folder / "true.dat", Lines({"1", Cp862("!ןוכנ").view()}));
  Write(folder / "false.dat", Lines({"1", Cp862("!תועט").view()}));
  Write(folder / "time.dat", Lines({"1", Cp862("!ןמזה רבע").view()}));
}

void PushTurnDraws(ScriptedPlatform& platform, int odds, int rightRow) {
  const auto o = static_cast<uint16_t>(odds - 1);
  platform.PushDraws({0, 1, 2, 3, o, o, o, o, o});
  for (uint16_t record = 0; record < 4; ++record)
    if (record != o) platform.PushDraws({record});
  platform.PushDraws({static_cast<uint16_t>(rightRow - 1), 0});
}

void TurnKeys::Turn(const std::string& stake, char subjectRow, char answer) {
  at_ += 6000;
  for (const char c : stake) Push(c);
  Push(static_cast<char>(kEnter));
  Push(subjectRow);
  if (answer != 0) Push(answer);
}

void TurnKeys::Key(char key) {
  at_ += 6000;
  Push(key);
}

}  // namespace himur::testing
