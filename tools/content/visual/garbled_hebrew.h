// Hebrew garbled by a wrong encoding: UTF-8 text that a program read as Windows-1252 (or
// Latin-1) or as Windows-1255 and saved again, so that every letter became two signs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace himur::content {

struct GarbledHebrew {
  const char* readAs;    // the encoding the UTF-8 bytes were taken for
  std::string example;   // the first garbled word, as the file holds it
  std::string repaired;  // that word as it was typed, or empty where bytes were lost
};

// The garbling, when `utf8` holds at least two garbled letters and more of them than Hebrew
// letters; nullopt for ordinary text (a "×" between numbers is a multiplication sign).
std::optional<GarbledHebrew> FindGarbledHebrew(std::string_view utf8);

}  // namespace himur::content
