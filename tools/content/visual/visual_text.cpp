// Bidi reordering through FriBidi and the CP862 conversion by its table, for the authoring
// tool: one source line in reading order becomes the bytes the game draws, and back.
#include "visual/visual_text.h"

#include <fribidi.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "messages/message.h"
#include "text/utf8.h"
#include "visual/cp862_table.h"
#include "visual/reading_runs.h"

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
};

constexpr const char* kGeneralAdvice = MessageKey(
    "the game's font has only the Hebrew letters, ASCII letters, digits, punctuation and the "
    "space");

bool IsShownCharacter(char32_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0x5D0 && c <= 0x5EA);
}

// The first of the private-use characters that stand for left-to-right runs while FriBidi
// orders a line: they are strong left-to-right characters, and a line never holds them.
constexpr char32_t kFirstRunStandIn = 0xE000;
constexpr size_t kRunStandIns = 0x1900;

const char* AdviceFor(char32_t c) {
  for (const auto& entry : kAdvice) {
    if (c >= entry.first && c <= entry.last) return entry.advice;
  }
  return kGeneralAdvice;
}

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

std::vector<FriBidiChar> ToFriBidi(std::u32string_view text) {
  return std::vector<FriBidiChar>(text.begin(), text.end());
}

char32_t Mirrored(char32_t c) {
  FriBidiChar mirror = c;
  return fribidi_get_mirror_char(c, &mirror) ? mirror : c;
}

bool IsRightToLeft(char32_t c) {
  return FRIBIDI_IS_RTL(fribidi_get_bidi_type(c));
}

// The bidi algorithm over a right-to-left paragraph, with the mirroring of brackets.
std::u32string FriBidiVisual(std::u32string_view logical) {
  std::vector<FriBidiChar> in = ToFriBidi(logical);
  std::vector<FriBidiChar> out(in.size() + 1);
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (!fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &direction, out.data(),
                       nullptr, nullptr, nullptr)) {
    return std::u32string(logical);
  }
  return std::u32string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(in.size()));
}

// True when the marks between two runs stand as right-to-left punctuation does: a space
// first and a mark right before the next run (" ," in "8 ,5"), so that the runs are read one
// by one from the right ("5, 8"). Marks after a run with the space behind them (", " in
// "5, 8"), or spaces alone, read left to right with the runs.
bool IsRightToLeftGap(std::u32string_view gap) {
  return gap.size() >= 2 && gap.front() == U' ' && gap.back() != U' ';
}

std::u32string WithoutControls(std::u32string_view text) {
  std::u32string kept;
  for (const char32_t c : text) {
    if (!IsBidiControl(c)) kept.push_back(c);
  }
  return kept;
}

// Runs that stand together on the screen: consecutive runs with no Hebrew letter between
// them read as one stretch, since what lies between them is ordered left to right too,
// unless it is placed as right-to-left punctuation.
std::vector<TextRun> JoinedRuns(std::u32string_view visual) {
  std::vector<TextRun> joined;
  for (const TextRun& run : LeftToRightRuns(visual)) {
    if (!joined.empty()) {
      const std::u32string_view gap =
          visual.substr(joined.back().end, run.begin - joined.back().end);
      const bool hebrewBetween = std::any_of(gap.begin(), gap.end(), IsRightToLeft);
      if (!hebrewBetween && !IsRightToLeftGap(gap)) {
        joined.back().end = run.end;
        continue;
      }
    }
    joined.push_back(run);
  }
  return joined;
}

}  // namespace

std::optional<std::u32string> DecodeUtf8(std::string_view utf8, size_t* badAt) {
  std::u32string out;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    const size_t length = Utf8SequenceAt(utf8, i, c);
    if (length == 0) {
      if (badAt) *badAt = i;
      return std::nullopt;
    }
    out.push_back(c);
    i += length;
  }
  return out;
}

bool IsUtf8(std::string_view bytes) {
  char32_t c = 0;
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = Utf8SequenceAt(bytes, i, c);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}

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
  if (logical.empty()) return {};
  const bool overridden =
      std::any_of(logical.begin(), logical.end(), [](char32_t c) { return IsBidiOverride(c); });
  const std::vector<TextRun> runs = overridden ? std::vector<TextRun>{} : LeftToRightRuns(logical);
  // More runs than stand-ins only in a line far longer than any text: ordered without runs.
  if (runs.size() > kRunStandIns) return WithoutControls(FriBidiVisual(logical));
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
  for (const char32_t c : FriBidiVisual(standIns)) {
    if (c >= kFirstRunStandIn && c < kFirstRunStandIn + runs.size()) {
      const TextRun& run = runs[c - kFirstRunStandIn];
      visual.append(logical.substr(run.begin, run.end - run.begin));
    } else if (!IsBidiControl(c)) {
      visual.push_back(c);
    }
  }
  return visual;
}

std::u32string ScreenReading(std::u32string_view visual) {
  // Right to left, character by character with brackets mirrored, but every run left to right.
  std::u32string reading;
  const std::vector<TextRun> runs = JoinedRuns(visual);
  size_t end = visual.size();
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    for (size_t i = end; i > run->end; --i) reading.push_back(Mirrored(visual[i - 1]));
    reading.append(visual.substr(run->begin, run->end - run->begin));
    end = run->begin;
  }
  for (size_t i = end; i > 0; --i) reading.push_back(Mirrored(visual[i - 1]));
  return reading;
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
  for (const char32_t c : *logical) {
    if (!IsShownCharacter(c) && !IsBidiControl(c)) {
      problem =
          Message("character {1} cannot be shown: {2}", NameCharacter(c), Message(AdviceFor(c)));
      return {};
    }
  }
  const auto bytes = ToCp862(LogicalToVisual(*logical));
  if (!bytes) {
    problem = Message("the text could not be converted to CP862");
    return {};
  }
  for (const char byte : *bytes) {
    if (!IsFontByte(static_cast<unsigned char>(byte))) {
      problem = Message("the text converts to a byte the game's font cannot show");
      return {};
    }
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
