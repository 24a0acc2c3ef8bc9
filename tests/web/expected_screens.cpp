// Writes what the browser tests compare the page with: the screens the desktop build's game
// shows on the test double (palette indices, row by row), the palette and the font.
//   expected_screens PACK_FOLDER OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/game.h"
#include "platform/font.h"
#include "platform/program_stop.h"
#include "platform/scripted/key_script.h"
#include "platform/scripted/scripted_platform.h"

namespace {

namespace fs = std::filesystem;

// The keys of the run: two players, alef and bet; alef stakes everything on the first
// subject and lets the time run out, so bet is left alone as the winner.
const std::string kKeys = himur::Keys("2t<Enter>c<Enter>1000<Enter>1");

// Screens taken while the game waits for the key after this many keys were read.
const std::map<int, std::string> kScreensAtKey = {
    {0, "start"},  // the player-count question
    {4, "names"},  // the second name half typed
    {5, "stake"},  // alef's stake prompt
};

struct RunOver {};

class CapturingPlatform final : public himur::ScriptedPlatform {
 public:
  explicit CapturingPlatform(fs::path folder) : folder_(std::move(folder)) {}

  uint8_t ReadKey() override {
    if (const auto screen = kScreensAtKey.find(keysRead_); screen != kScreensAtKey.end()) {
      Write(screen->second);
    }
    if (KeysLeft() == 0) {
      Write("play_again");
      throw RunOver{};
    }
    ++keysRead_;
    return ScriptedPlatform::ReadKey();
  }

  void StartTone(uint16_t hz) override {
    if (Tones().empty() || Tones().back().hz == 0) {
      if (!winnerWritten_) Write("winner");  // drawn before the first of the winner's tones
      winnerWritten_ = true;
    }
    ScriptedPlatform::StartTone(hz);
  }

 private:
  void Write(const std::string& name) const {
    std::ofstream out(folder_ / (name + ".screen"), std::ios::binary);
    const auto& pixels = Screen().Pixels();
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<long>(pixels.size()));
  }

  fs::path folder_;
  int keysRead_ = 0;
  bool winnerWritten_ = false;
};

void WritePalette(const fs::path& folder) {
  std::ofstream out(folder / "palette.rgb", std::ios::binary);
  for (const uint32_t rgb : himur::kPalette) {
    const char bytes[] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8),
                          static_cast<char>(rgb)};
    out.write(bytes, 3);
  }
}

// Each CP862 byte's eight rows, high bit leftmost; zeros where the font has no glyph.
void WriteFont(const fs::path& folder) {
  std::ofstream out(folder / "font.bin", std::ios::binary);
  for (const himur::Glyph& glyph : himur::kFontGlyphs) {
    for (const uint8_t row : glyph.rows) out.put(static_cast<char>(glyph.present ? row : 0));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PACK_FOLDER OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path output = argv[2];
  fs::create_directories(output);
  WritePalette(output);
  WriteFont(output);
  CapturingPlatform platform(output);
  platform.PushKeys(kKeys);
  himur::Game game(platform, argv[1]);
  try {
    game.Run();
  } catch (const RunOver&) {
    return 0;
  } catch (const himur::ProgramStop& stop) {
    std::fprintf(stderr, "the game stopped: %s%s", stop.standardOutput.c_str(),
                 stop.standardError.c_str());
    return 1;
  }
  std::fprintf(stderr, "the game ended before the play-again prompt\n");
  return 1;
}
