// Holding the page's wording of the messages to the code's messages and to a teacher's words.
#include "page_check.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace himur::po {
namespace {

// A word of the command line a teacher does not use: its spellings (separated by "|", case
// ignored, "\b" at an end for a word's edge), the languages it is looked for in ("": all) and
// what it stands for.
struct FileWord {
  std::string_view languages;
  std::string_view spellings;
  const char* names;
};

constexpr FileWord kFileWords[] = {
    {"", R"(.dat\b)", "a file of the game by its ending"},
    {"", "ASCII", "a character set"},
    {"", "CP862|code page", "the game's code page"},
    {"", "U+", "a code point"},
    {"", "UTF|byte-order mark", "an encoding"},
    {"", R"(\bMiB\b)", "a binary unit"},
    {"", R"(\bXML\b|shared string|relationships)", "the inside of a spreadsheet file"},
    {"", "himur-content|exit status", "the command line"},
    {"", R"(\bLF\b)", "line ends"},
    {"en", R"(\bbyte\b|\bbytes\b)", "bytes"},
    {"en", R"(\bencod)", "an encoding"},
    {"en", R"(\bpack\b|\bpacks\b|\bpack's\b)", "a pack (a quiz)"},
    {"en", R"(\bsubject|\bsubjects\b)", "a subject (a topic)"},
    {"en", R"(\brecord\b|\brecords\b)", "a record (a question)"},
    {"he", "בתים|בית אחר בית|הבית ", "bytes"},
    {"he", "קידוד", "an encoding"},
    {"he", "חבילה|חבילת", "a pack (a quiz)"},
    {"he", "רשומה|רשומות", "a record (a question)"},
    {"he", "קוד יציאה|דף הקוד", "the command line"},
    {"he", "רכיב|מחרוזת", "the inside of a spreadsheet file"},
};

// The code files of messages only the command line shows: its commands, its own output and
// `show`'s listing of a folder of the game's files.
constexpr std::string_view kCommandLineOnly[] = {"tools/content/cli/",
                                                 "tools/content/dat/pack_show.cpp"};

bool IsHebrewLetterByte(std::string_view text, size_t at, int direction) {
  // A Hebrew letter is two bytes, 0xD7 0x90-0xAA.
  if (direction < 0) {
    return at >= 2 && static_cast<unsigned char>(text[at - 2]) == 0xD7 &&
           static_cast<unsigned char>(text[at - 1]) >= 0x90;
  }
  return at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0xD7 &&
         static_cast<unsigned char>(text[at + 2]) >= 0x90;
}

// `text` without what stands in double quotes; a quote between two Hebrew letters is the
// gershayim of an abbreviation (ש"ח), not a quote.
std::string Unquoted(std::string_view text) {
  std::string out;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool mark =
        text[i] == '"' && !(IsHebrewLetterByte(text, i, -1) && IsHebrewLetterByte(text, i, 1));
    if (mark) {
      quoted = !quoted;
      out += '"';
    } else if (!quoted) {
      out += text[i];
    }
  }
  return out;
}

bool IsWordByte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Whether `lower` (lower-cased) holds `spelling` (lower-cased, a "\b" at an end asking for the
// edge of a word there).
bool HoldsSpelling(std::string_view lower, std::string_view spelling) {
  const bool edgeBefore = spelling.starts_with("\\b");
  if (edgeBefore) spelling.remove_prefix(2);
  const bool edgeAfter = spelling.ends_with("\\b");
  if (edgeAfter) spelling.remove_suffix(2);
  for (size_t at = lower.find(spelling); at != std::string_view::npos;
       at = lower.find(spelling, at + 1)) {
    const size_t end = at + spelling.size();
    if (edgeBefore && at > 0 && IsWordByte(lower[at - 1])) continue;
    if (edgeAfter && end < lower.size() && IsWordByte(lower[end])) continue;
    return true;
  }
  return false;
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool OnlyOnTheCommandLine(const PoEntry& message) {
  return !message.references.empty() &&
         std::all_of(message.references.begin(), message.references.end(), [](const auto& file) {
           return std::any_of(std::begin(kCommandLineOnly), std::end(kCommandLineOnly),
                              [&](std::string_view only) { return file.starts_with(only); });
         });
}

}  // namespace

std::vector<std::string> FileWordsIn(std::string_view text, std::string_view language) {
  const std::string read = Lowered(Unquoted(text));
  std::vector<std::string> found;
  for (const auto& word : kFileWords) {
    if (!word.languages.empty() && word.languages != language) continue;
    std::string_view spellings = word.spellings;
    bool holds = false;
    while (!holds && !spellings.empty()) {
      const size_t bar = spellings.find('|');
      holds = HoldsSpelling(read, Lowered(spellings.substr(0, bar)));
      spellings = bar == std::string_view::npos ? std::string_view() : spellings.substr(bar + 1);
    }
    if (holds && std::find(found.begin(), found.end(), word.names) == found.end()) {
      found.emplace_back(word.names);
    }
  }
  return found;
}

std::vector<std::string> PageCatalogProblems(const std::vector<PoEntry>& extracted,
                                             const std::vector<PoEntry>* commandLine,
                                             const std::vector<PoEntry>& page,
                                             const std::string& name, std::string_view language) {
  std::vector<std::string> problems;
  std::map<std::string, const PoEntry*> messages;
  for (const auto& message : extracted) messages.emplace(message.english, &message);
  std::map<std::string, const PoEntry*> pageWording;
  for (const auto& entry : page) {
    pageWording.emplace(entry.english, &entry);
    const std::string at = name + ":" + std::to_string(entry.line) + ": ";
    if (messages.count(entry.english) == 0) {
      problems.push_back(at +
                         "no longer a message of the code (remove it): " + PoQuoted(entry.english));
    } else if (entry.translation.empty() || entry.fuzzy) {
      problems.push_back(at + "not looked at (empty or fuzzy): " + PoQuoted(entry.english));
    } else {
      const auto own = Placeholders(entry.english);
      for (const int number : Placeholders(entry.translation)) {
        if (std::find(own.begin(), own.end(), number) == own.end()) {
          problems.push_back(at + "the placeholder {" + std::to_string(number) +
                             "} is not the English's: " + PoQuoted(entry.english));
        }
      }
    }
  }
  std::map<std::string, const PoEntry*> translated;
  if (commandLine != nullptr) {
    for (const auto& entry : *commandLine) translated.emplace(entry.english, &entry);
  }
  for (const auto& message : extracted) {
    if (OnlyOnTheCommandLine(message)) continue;
    std::string shown = message.english;
    std::string from = "the command line's wording";
    if (const auto own = pageWording.find(message.english); own != pageWording.end()) {
      shown = own->second->translation;
      from = name + ":" + std::to_string(own->second->line);
    } else if (const auto other = translated.find(message.english); other != translated.end()) {
      shown = other->second->translation;
    }
    const auto words = FileWordsIn(shown, language);
    if (words.empty()) continue;
    std::string named;
    for (const auto& word : words) named += (named.empty() ? "" : ", ") + word;
    problems.push_back(name + ": the page would show " + from + ", which names " + named + ": " +
                       PoQuoted(message.english) + " (used at " + message.references[0] + ")");
  }
  return problems;
}

}  // namespace himur::po
