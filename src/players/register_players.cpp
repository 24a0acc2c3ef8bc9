// Player registration: the player count and the Hebrew names typed through the Latin key map.
#include <string_view>

#include "game/game.h"
#include "platform/key_codes.h"
#include "screen/draw_box.h"
#include "screen/draw_text.h"
#include "text/cp862.h"

namespace himur {

namespace {

// The key at position k of LatinKeys types the letter at position k of HebrewLetters, as on
// the Israeli keyboard layout. Only the first 28 positions are searched.
constexpr std::string_view kLatinKeys = "tcdsvuzjyhfknbxgpmera,loi;.  ";
constexpr HebrewText kHebrewLetters = Cp862("אבגדהוזחטיכלמנסעפצקרשתךםןףץ  ");
constexpr size_t kSearchedKeys = 28;
static_assert(kLatinKeys.size() == 29 && kHebrewLetters.size() == 29);

// Reads right to left as: How many players are there?
constexpr HebrewText kCountQuestionText = Cp862("?שי םינקחש המכ");
// Around the player's number, reads right to left as: player p: what is your name?
constexpr HebrewText kNamePromptLeft = Cp862("?ךמש המ :");
constexpr HebrewText kNamePromptRight = Cp862(" ןקחש");

constexpr size_t kLongestName = 15;

// Position (0-based) of the first match of key among the searched keys, or npos.
size_t KeyPosition(uint8_t key) {
  return kLatinKeys.substr(0, kSearchedKeys).find(static_cast<char>(key));
}

}  // namespace

void Game::RegisterPlayers() {
  DrawQuizBanner();
  DrawRightAligned(platform_, kCountQuestion, kCountQuestionText);
  uint8_t key = 0;
  do {
    key = platform_.ReadKey();
  } while (key != '2' && key != '3' && key != '4' && key != kEsc);
  if (key == kEsc) {
    state.abortRequested = true;
    state.playerCount = 0;
  } else {
    state.playerCount = static_cast<int16_t>(key - '0');
  }

  for (int p = 1; p <= state.playerCount; ++p) {
    state.currentPlayer = static_cast<int16_t>(p);
    if (state.abortRequested) continue;
    HebrewText& name = state.playerNames[p];
    name.Clear();
    HebrewText prompt = kNamePromptLeft;
    prompt.Append(DecimalText(p)).Append(kNamePromptRight);
    DrawRightAligned(platform_, NamePrompt(p), prompt);
    // Letters are drawn in the colour the prompt left (7).
    for (;;) {
      key = platform_.ReadKey();
      const size_t position = KeyPosition(key);
      if (position != std::string_view::npos && name.size() < kLongestName) {
        const char letter = static_cast<char>(kHebrewLetters[position]);
        name.Prepend(letter);
        platform_.OutTextXY(NameCellLeft(name.size()), NameRowTop(p), std::string_view(&letter, 1));
      }
      if (key == kBackspace && !name.empty()) {
        // The black fill is already in force; set again so that no earlier step matters.
        BlankBox(platform_, NameCellErasure(p, name.size()));
        name.DropFirst();
      }
      if (key == kEsc) state.abortRequested = true;
      if ((key == kEnter && !name.empty()) || state.abortRequested) break;
    }
  }

  state.currentPlayer = 1;
  BlankBox(platform_, kPlayingArea);
}

}  // namespace himur
