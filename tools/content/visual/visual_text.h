// Conversion between an author's UTF-8 text in reading order and the game's CP862 bytes in
// visual order: Unicode bidi reordering (right-to-left paragraph, left-to-right runs kept as
// typed) with mirroring, and the CP862 table; and the way a reader reads such bytes on the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "messages/diagnostics.h"
#include "messages/message.h"

namespace himur::content {

// UTF-8 in reading order -> CP862 in visual order. Only characters the game's font shows are
// accepted: ASCII 32..126 and the 27 Hebrew letters, and the bidi controls, which order the
// text and are not stored; anything else is an error at `place` naming `what` (the kind of
// text) and the character as U+XXXX with the character itself, and the result is empty.
std::string ToVisualCp862(std::string_view utf8, const Place& place, const Message& what,
                          Diagnostics& diagnostics);
// The same with `what` shown as it stands: a text of the author's, or none.
std::string ToVisualCp862(std::string_view utf8, const Place& place, std::string_view what,
                          Diagnostics& diagnostics);

// CP862 in visual order -> UTF-8 as a reader reads it on the screen (ScreenReading). It need
// not build back to the same bytes (a hand-made line may be ordered in a way no source is).
std::string ToReadingUtf8(std::string_view cp862);

// Reading order -> visual order: the bidi algorithm over a right-to-left paragraph, in which
// every left-to-right run (LeftToRightRuns) stands as one strong left-to-right character,
// so that "100-(20+30)" and "-5" are drawn as typed. Bidi controls in `logical` take part
// and are left out of the result; a line holding an override (LRO, RLO) gets no runs.
std::u32string LogicalToVisual(std::u32string_view logical);
// Visual order -> what a reader reads: from right to left, brackets turned to face the way
// of reading, except that every run, and runs with no Hebrew letter between them, read left
// to right as they stand.
std::u32string ScreenReading(std::u32string_view visual);

// UTF-8 decoding; nullopt with the byte offset of the first bad sequence in `badAt`.
std::optional<std::u32string> DecodeUtf8(std::string_view utf8, size_t* badAt = nullptr);
std::string EncodeUtf8(std::u32string_view text);
// Appends the UTF-8 bytes of one character.
void AppendUtf8(std::string& out, char32_t c);
// True when `bytes` are UTF-8 through and through (nothing is decoded into memory).
bool IsUtf8(std::string_view bytes);

// True for the bytes the game's font has glyphs for: 32..126 and the Hebrew letters 128..154.
constexpr bool IsFontByte(unsigned char byte) {
  return (byte >= 32 && byte <= 126) || (byte >= 128 && byte <= 154);
}

// "U+05B8 (ָ)": how a problem names a character.
std::string NameCharacter(char32_t c);

}  // namespace himur::content
