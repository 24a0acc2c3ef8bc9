// The entries of a GNU gettext .po or .pot file: each English text (msgid) with its translation
// (msgstr), whether a translator still has to look at it (fuzzy), and where the code uses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace himur::po {

struct PoEntry {
  std::string english;                  // msgid
  std::string translation;              // msgstr; empty: not translated
  bool fuzzy = false;                   // "#, fuzzy": a guess that waits for a translator
  std::vector<std::string> references;  // "#: FILE:LINE", the places in the code
  int line = 0;                         // of the msgid in the file
};

// The entries of `text`, the file `name`, but for the header (the entry of the empty msgid)
// and obsolete entries ("#~"). Context and plural forms are not used by the tool's catalog. A
// line that does not read, or a second entry for the same English, is `problem`,
// "NAME:LINE: ...", and the result is nullopt.
std::optional<std::vector<PoEntry>> ReadPo(std::string_view text, const std::string& name,
                                           std::string& problem);

// `text` as a .po file writes it between quotes: "\"", "\\", "\n" and "\t" escaped.
std::string PoQuoted(std::string_view text);

// The placeholder numbers {1}, {2}, ... a text holds, each once, in increasing order.
std::vector<int> Placeholders(std::string_view text);

}  // namespace himur::po
