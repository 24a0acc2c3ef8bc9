// The advice table, by ranges of characters, and the wording of one problem for a line.
#include "visual/character_advice.h"

#include <optional>
#include <string>
#include <string_view>

#include "messages/message.h"
#include "plain/utf8_coding.h"
#include "visual/visual_text.h"

namespace himur::content {
namespace {

// Advice for characters an author is likely to type that the game cannot show.
struct CharacterAdvice {
  char32_t first;
  char32_t last;
  const char* advice;
};

constexpr CharacterAdvice kAdvice[] = {
    {0x05BE, 0x05BE, MessageKey("the maqaf is not in the game's font; use \"-\"")},
    {0x0591, 0x05C7,
     MessageKey("niqqud and cantillation marks are not in the game's font; write the letters "
                "without them")},
    {0x05F3, 0x05F3, MessageKey("the geresh is not in the game's font; use '")},
    {0x05F4, 0x05F4, MessageKey("the gershayim are not in the game's font; use \"")},
    {0x2018, 0x201B, MessageKey("typographic quotes are not in the game's font; use '")},
    {0x201C, 0x201F, MessageKey("typographic quotes are not in the game's font; use \"")},
    {0x2010, 0x2015, MessageKey("typographic dashes are not in the game's font; use \"-\"")},
    {0x2026, 0x2026, MessageKey("the ellipsis character is not in the game's font; use \"...\"")},
    {0x00A0, 0x00A0, MessageKey("the no-break space is not in the game's font; use a plain space")},
    {0x0009, 0x0009, MessageKey("tabs are not allowed inside a text; use spaces")},
    {0x00B9, 0x00B9, MessageKey("the font has ² but no other raised digits; write ^1")},
    {0x00B3, 0x00B3, MessageKey("the font has ² but no other raised digits; write ^3")},
    {0x2022, 0x2022, MessageKey("the bullet is not in the game's font; use · or -")},
    {0x2192, 0x2192, MessageKey("arrows are not in the game's font; write ->")},
    {0x20AA, 0x20AA, MessageKey("the shekel sign is not in the game's font; write ש\"ח")},
    {0x2550, 0x256C,
     MessageKey("the game's font draws only the single lines of box drawing (─ │ ┌ ┼ ...)")},
};

constexpr const char* kGeneralAdvice = MessageKey(
    "the game's font has only the Hebrew letters, ASCII letters, digits, punctuation, the space "
    "and the signs of the CP862 code page (÷ ² ± ° ½ ¼ √ · ≤ ≥ π and a few more)");

// A character that shows nothing where it stands: a control, a space of another width, a mark
// of no width.
bool ShowsNothing(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x2000 && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF;
}

// "U+00A0": the code point alone.
std::string CodePoint(char32_t c) {
  const std::string name = NameCharacter(c);
  return name.substr(0, name.find(' '));
}

// A character as the page names it: as it looks, in quotes, or by its code point alone.
std::string PageName(char32_t c) {
  return ShowsNothing(c) ? CodePoint(c) : "\"" + EncodeUtf8(std::u32string(1, c)) + "\"";
}

// Latin letters with accents (U+00C0..U+00FF) as the plain letters they are written with
// where the font lacks them; a space where the code point is no letter.
constexpr std::u32string_view kLetterBases =
    U"AAAAAA CEEEEIIII"
    U"DNOOOOO OUUUUY  "
    U"aaaaaa ceeeeiiii"
    U"dnooooo ouuuuy y";
constexpr char32_t kFirstAccented = 0x00C0;
static_assert(kLetterBases.size() == 0x40);

std::optional<Message> AdviceFor(char32_t c) {
  for (const auto& entry : kAdvice) {
    if (c >= entry.first && c <= entry.last) return Message(entry.advice);
  }
  const size_t base = c - kFirstAccented;
  if (c >= kFirstAccented && base < kLetterBases.size() && kLetterBases[base] != U' ') {
    return Message("the font has only a few accented letters; write \"{1}\"",
                   EncodeUtf8(kLetterBases.substr(base, 1)));
  }
  return std::nullopt;
}

}  // namespace

Message UnshownCharacters(const std::vector<char32_t>& characters, Wording wording) {
  const bool page = wording == Wording::kPage;
  const bool one = characters.size() == 1;
  std::vector<std::string> names;
  std::vector<Message> advice;
  std::vector<std::string> withoutAdvice;
  for (const char32_t c : characters) {
    names.push_back(page ? PageName(c) : NameCharacter(c));
    const std::optional<Message> specific = AdviceFor(c);
    const bool glyph = page ? !ShowsNothing(c) : c >= 0x20;
    const std::string shown = glyph ? EncodeUtf8(std::u32string(1, c)) : CodePoint(c);
    if (!specific) {
      withoutAdvice.push_back(shown);
    } else {
      advice.push_back(one ? *specific : Message("{1}: {2}", shown, *specific));
    }
  }
  if (!withoutAdvice.empty()) {
    advice.push_back(one || advice.empty()
                         ? Message(kGeneralAdvice)
                         : Message("{1}: {2}", ListMessage(withoutAdvice, MessageKey("{1}, {2}")),
                                   Message(kGeneralAdvice)));
  }
  Message advised = advice.front();
  for (size_t i = 1; i < advice.size(); ++i) advised = Message("{1}; {2}", advised, advice[i]);
  if (one) return Message("character {1} cannot be shown: {2}", names[0], advised);
  return Message("characters {1} cannot be shown: {2}",
                 ListMessage(names, MessageKey("{1} and {2}"), true), advised);
}

}  // namespace himur::content
