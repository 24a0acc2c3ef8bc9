// Bidi reordering through FriBidi and the CP862 conversion by its table, for the authoring
// tool: one source line in reading order becomes the bytes the game draws, and back.
#include "visual/visual_text.h"

#include <fribidi.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "messages/message.h"
#include "plain/utf8_coding.h"
#include "platform/font.h"
#include "visual/character_advice.h"
#include "visual/character_classes.h"
#include "visual/cp862_table.h"
#include "visual/reading_runs.h"

namespace himur::content {
namespace {

// The first of the private-use characters that stand for left-to-right runs while FriBidi
// orders a line: they are strong left-to-right characters, and a line never holds them.
constexpr char32_t kFirstRunStandIn = 0xE000;
constexpr size_t kRunStandIns = 0x1900;

// Characters to CP862 bytes; nullopt when one has no byte.
std::optional<std::string> ToCp862(std::u32string_view text) {
  std::string bytes;
  for (const char32_t c : text) {
    const auto byte = Cp862Byte(c);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

bool IsDrawn(char32_t c) {
  const auto byte = Cp862Byte(c);
  return byte && IsFontByte(*byte);
}

// The bidi algorithm over a paragraph of the given direction without its rule for bracket
// pairs, with the mirroring of what stands right to left.
std::u32string FriBidiVisual(std::u32string_view logical, FriBidiParType direction) {
  const std::vector<FriBidiChar> in(logical.begin(), logical.end());
  const auto length = static_cast<FriBidiStrIndex>(in.size());
  std::vector<FriBidiCharType> types(in.size());
  fribidi_get_bidi_types(in.data(), length, types.data());
  std::vector<FriBidiLevel> levels(in.size());
  std::vector<FriBidiChar> out = in;
  if (!fribidi_get_par_embedding_levels_ex(types.data(), nullptr, length, &direction,
                                           levels.data())) {
    return std::u32string(logical);
  }
  fribidi_shape_mirroring(levels.data(), length, out.data());
  if (!fribidi_reorder_line(0, types.data(), length, 0, direction, levels.data(), out.data(),
                            nullptr)) {
    return std::u32string(logical);
  }
  return std::u32string(out.begin(), out.end());
}

std::u32string WithoutControls(std::u32string_view text) {
  std::u32string kept;
  for (const char32_t c : text) {
    if (!IsBidiControl(c)) kept.push_back(c);
  }
  return kept;
}

}  // namespace

std::string NameCharacter(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string name = code;
  // Control characters are named by their code alone; they would disturb the message.
  if (c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
    name += " (" + EncodeUtf8(std::u32string(1, c)) + ")";
  }
  return name;
}

std::u32string LogicalToVisual(std::u32string_view logical) {
  const bool hebrew = std::any_of(logical.begin(), logical.end(), IsHebrewLetter);
  const bool controls = std::any_of(logical.begin(), logical.end(), IsBidiControl);
  // A left-to-right paragraph without controls stands as it is typed.
  if (!hebrew && !controls) return std::u32string(logical);
  const FriBidiParType direction = hebrew ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  const bool overridden = std::any_of(logical.begin(), logical.end(), IsBidiOverride);
  const std::vector<TextRun> runs = overridden ? std::vector<TextRun>{} : LeftToRightRuns(logical);
  // More runs than stand-ins only in a line far longer than any text: ordered without runs.
  if (runs.size() > kRunStandIns) return WithoutControls(FriBidiVisual(logical, direction));
  // Every run goes through the bidi algorithm as one strong left-to-right stand-in, so that
  // its own characters keep the order and the shape they were typed in.
  std::u32string standIns;
  size_t at = 0;
  for (size_t k = 0; k < runs.size(); ++k) {
    standIns.append(logical.substr(at, runs[k].begin - at));
    standIns.push_back(kFirstRunStandIn + static_cast<char32_t>(k));
    at = runs[k].end;
  }
  standIns.append(logical.substr(at));
  std::u32string visual;
  for (const char32_t c : FriBidiVisual(standIns, direction)) {
    if (c >= kFirstRunStandIn && c < kFirstRunStandIn + runs.size()) {
      const TextRun& run = runs[c - kFirstRunStandIn];
      visual.append(logical.substr(run.begin, run.end - run.begin));
    } else if (!IsBidiControl(c)) {
      visual.push_back(c);
    }
  }
  return visual;
}

bool IsFontByte(unsigned char byte) {
  return kFontGlyphs[byte].present;
}

namespace {

// The CP862 bytes of a line, or the problem that keeps it from being shown.
std::string VisualOrProblem(std::string_view utf8, std::optional<Message>& problem) {
  size_t badAt = 0;
  const auto logical = DecodeUtf8(utf8, &badAt);
  if (!logical) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(utf8[badAt]));
    problem = Message("not UTF-8: byte {1} at column {2}", byte, badAt + 1);
    return {};
  }
  std::vector<char32_t> unshown;
  for (const char32_t c : *logical) {
    if (IsDrawn(c) || IsBidiControl(c)) continue;
    if (std::find(unshown.begin(), unshown.end(), c) == unshown.end()) unshown.push_back(c);
  }
  if (!unshown.empty()) {
    problem = UnshownCharacters(unshown);
    return {};
  }
  const std::u32string visual = LogicalToVisual(*logical);
  const auto bytes = ToCp862(visual);
  if (!bytes) {
    problem = Message("the text could not be converted to CP862");
    return {};
  }
  // Bidi controls say how the author wants the line ordered; without them, the line must
  // read on the screen as it was typed.
  const bool controls = std::any_of(logical->begin(), logical->end(), IsBidiControl);
  const std::u32string reading = ScreenReading(visual);
  if (!controls && reading != *logical) {
    problem = Message(
        "the screen would read it as \"{1}\"; put a space between a Hebrew word and the "
        "number, formula or Latin word beside it, close every bracket you open, and put the "
        "space after a comma between numbers rather than before it (or order the line with the "
        "bidi marks LRM and RLM)",
        EncodeUtf8(reading));
    return {};
  }
  return *bytes;
}

}  // namespace

std::string ToVisualCp862(std::string_view utf8, const Place& place, const Message& what,
                          Diagnostics& diagnostics) {
  std::optional<Message> problem;
  std::string bytes = VisualOrProblem(utf8, problem);
  if (problem) diagnostics.Error(place, Message("{1}: {2}", what, *problem));
  return bytes;
}

std::string ToVisualCp862(std::string_view utf8, const Place& place, std::string_view what,
                          Diagnostics& diagnostics) {
  return ToVisualCp862(utf8, place, Message::Verbatim(std::string(what)), diagnostics);
}

std::string ToReadingUtf8(std::string_view cp862) {
  std::u32string visual;
  for (const char byte : cp862) visual.push_back(Cp862Character(static_cast<unsigned char>(byte)));
  return EncodeUtf8(ScreenReading(visual));
}

}  // namespace himur::content
