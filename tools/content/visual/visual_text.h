// Conversion between an author's UTF-8 text in reading order and the game's CP862 bytes in
// visual order: Unicode bidi reordering (left-to-right runs kept as typed) with mirroring, the
// CP862 table and the game's font; and the way back, as a reader reads the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "messages/diagnostics.h"
#include "messages/message.h"
#include "visual/screen_reading.h"

namespace himur::content {

// UTF-8 in reading order -> CP862 in visual order. Only characters the game's font draws
// are accepted (IsFontByte, through the CP862 table), and the bidi controls, which order the
// text and are not stored. A line with characters the font lacks is one error at `place`
// naming `what` (the kind of text) and every such character, as U+XXXX with the character
// itself and advice where there is some; so is a line without bidi controls that the screen
// would not read as typed (ScreenReading). The result is then empty.
std::string ToVisualCp862(std::string_view utf8, const Place& place, const Message& what,
                          Diagnostics& diagnostics);
// The same with `what` shown as it stands: a text of the author's, or none.
std::string ToVisualCp862(std::string_view utf8, const Place& place, std::string_view what,
                          Diagnostics& diagnostics);

// CP862 in visual order -> UTF-8 as a reader reads it on the screen (ScreenReading). It need
// not build back to the same bytes (a hand-made line may be ordered in a way no source is).
std::string ToReadingUtf8(std::string_view cp862);

// Reading order -> visual order by the Unicode bidi algorithm: a right-to-left paragraph when
// the line holds a Hebrew letter, else a left-to-right one; every left-to-right run
// (LeftToRightRuns) stands in it as one strong left-to-right character, so that "(12 - 4) : 2"
// and "-5" are drawn as typed. Brackets outside the runs take their direction from their
// neighbours like any other sign (the algorithm's rule for bracket pairs is not used), and
// are mirrored where they stand right to left. Bidi controls in `logical` take part and are
// left out of the result; a line holding an override (LRO, RLO) gets no runs.
std::u32string LogicalToVisual(std::u32string_view logical);

// True for the bytes the game's font has glyphs for: 32..126, the Hebrew letters 128..154 and
// the signs of CP862 it draws as themselves (÷ ² ± ° ½ √ π and others).
bool IsFontByte(unsigned char byte);

// "U+05B8 (ָ)": how a problem names a character.
std::string NameCharacter(char32_t c);

}  // namespace himur::content
