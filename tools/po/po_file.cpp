// Reading .po files line by line: comments with flags and references, msgid and msgstr with
// their continuation lines, the C escapes of their strings.
#include "po_file.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

namespace himur::po {
namespace {

// The escapes of .po strings, and the bytes they stand for.
constexpr std::pair<char, char> kEscapes[] = {{'n', '\n'}, {'t', '\t'},  {'r', '\r'},
                                              {'"', '"'},  {'\\', '\\'}, {'a', '\a'},
                                              {'b', '\b'}, {'f', '\f'},  {'v', '\v'}};
// The escapes a quoted text is written with.
constexpr std::pair<char, char> kWrittenEscapes[] = {
    {'"', '"'}, {'\\', '\\'}, {'n', '\n'}, {'t', '\t'}};

// The result is a view into the same characters, so it lives no longer than the text behind it. A
// carriage return is dropped only at the end, which lets files with CRLF line ends read like the
// others.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// The -1 for other characters lets callers test for a digit and take its value with one function.
int OctalDigit(char c) {
  return c >= '0' && c <= '7' ? c - '0' : -1;
}

// The bytes of a quoted string ("..."), or nullopt when it is not one.
std::optional<std::string> Unquoted(std::string_view quoted) {
  quoted = Trimmed(quoted);
  // The size test comes first because a lone quote is both front and back, and would otherwise
  // pass as a complete string.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  quoted = quoted.substr(1, quoted.size() - 2);
  std::string bytes;
  for (size_t i = 0; i < quoted.size(); ++i) {
    // An escaped quote never gets here, since the escape branch below steps over it. A bare one
    // means the string ended early, as in "a" "b" on one line, and the whole text is refused.
    if (quoted[i] == '"') return std::nullopt;
    if (quoted[i] != '\\') {
      bytes += quoted[i];
      continue;
    }
    // Steps to the character after the backslash. When there is none, as in "abc\", the backslash
    // has nothing to escape.
    if (++i == quoted.size()) return std::nullopt;
    const char escaped = quoted[i];
    const auto known = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                    [escaped](const auto& e) { return e.first == escaped; });
    if (known != std::end(kEscapes)) {
      bytes += known->second;
    } else if (OctalDigit(escaped) >= 0) {
      int value = 0;
      size_t digits = 0;
      // Takes at most three octal digits, starting with the one already in `escaped`. "\1012"
      // gives 1*64 + 0*8 + 1 = 65, the letter A, and the 2 stays an ordinary character.
      for (; digits < 3 && i < quoted.size() && OctalDigit(quoted[i]) >= 0; ++digits, ++i) {
        value = value * 8 + OctalDigit(quoted[i]);
      }
      // The digit loop stops one past the last digit and the outer loop steps on again, so without
      // this step back the next character would be lost.
      --i;
      bytes += static_cast<char>(value);
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

// A state machine fed one line at a time, in file order. `field_` is the state: null between
// entries, the English after a msgid, the translation after a msgstr. After the last line Finish
// must be called, and then Entries. Once a call has returned false, `problem_` holds the reason
// and reading ends.
class PoReader {
 public:
  // Keeps references to both arguments, so they must outlive the reader.
  PoReader(const std::string& name, std::string& problem) : name_(name), problem_(problem) {}

  bool ReadLine(std::string_view line, int number) {
    line = Trimmed(line);
    // An obsolete line ends the entry like an empty one, so its old msgid and msgstr are never
    // read.
    if (line.empty() || line.starts_with("#~")) return Finish();
    if (line.starts_with("#")) {
      // A comment after a msgstr belongs to the next entry. Finishing first keeps its flags and
      // references from landing on the entry before it.
      if (field_ == &entry_.translation && !Finish()) return false;
      if (line.starts_with("#,")) ReadFlags(line.substr(2));
      if (line.starts_with("#:")) ReadReferences(line.substr(2));
      return true;
    }
    if (line.starts_with('"')) return Continue(line, number);
    if (line.starts_with("msgid ")) {
      // Entries need no empty line between them: a msgid straight after a msgstr closes the
      // previous entry. A `field_` still set after this can only be the English of an entry
      // without a msgstr.
      if (field_ == &entry_.translation && !Finish()) return false;
      if (field_ != nullptr) return Fail(number, "a second msgid before the msgstr");
      // Problems found later, here or in CatalogProblems, point to this line even when the strings
      // run over several.
      entry_.line = number;
      return Start(&entry_.english, line.substr(6), number);
    }
    if (line.starts_with("msgstr ")) {
      if (field_ != &entry_.english) return Fail(number, "a msgstr without its msgid");
      return Start(&entry_.translation, line.substr(7), number);
    }
    return Fail(number, line.starts_with("msgctxt") || line.starts_with("msgid_plural") ||
                                line.starts_with("msgstr[")
                            ? "contexts and plural forms are not used by this catalog"
                            : "not a line of a .po file");
  }

  // Ends the entry being read, if any.
  bool Finish() {
    if (field_ == &entry_.english) return Fail(entry_.line, "a msgid without its msgstr");
    // The header is recognised only here, because a long message also begins with msgid "" and
    // gets its text from the continuation lines.
    if (field_ == &entry_.translation && !entry_.english.empty()) {
      // The set takes a copy of the English, so this has to come before the entry is moved away.
      if (!seen_.insert(entry_.english).second) {
        return Fail(entry_.line, "a second entry for " + PoQuoted(entry_.english));
      }
      entries_.push_back(std::move(entry_));
    }
    // Also clears the flags and references of comments that no msgid followed, and puts the
    // moved-from entry back into a known state.
    entry_ = {};
    field_ = nullptr;
    return true;
  }

  // Moves the list out, so it is good for one call, after a Finish that returned true.
  std::vector<PoEntry> Entries() { return std::move(entries_); }

 private:
  bool Start(std::string* field, std::string_view quoted, int number) {
    field_ = field;
    return Continue(quoted, number);
  }

  // Appends, so msgid "" followed by "Hello, " and "world" gives "Hello, world". Each line is
  // unquoted by itself, which means an escape cannot run across two lines.
  bool Continue(std::string_view quoted, int number) {
    if (field_ == nullptr) return Fail(number, "a string outside a msgid or msgstr");
    const auto bytes = Unquoted(quoted);
    if (!bytes) return Fail(number, "not a string in double quotes with C escapes");
    *field_ += *bytes;
    return true;
  }

  // Splits at commas and notes only "fuzzy"; other flags, such as "c-format", are passed over.
  void ReadFlags(std::string_view flags) {
    while (!flags.empty()) {
      const size_t comma = flags.find(',');
      if (Trimmed(flags.substr(0, comma)) == "fuzzy") entry_.fuzzy = true;
      flags = comma == std::string_view::npos ? std::string_view() : flags.substr(comma + 1);
    }
  }

  void ReadReferences(std::string_view references) {
    // Trimming on every round means several spaces between references give no empty ones, and
    // trailing space ends the loop.
    while (!(references = Trimmed(references)).empty()) {
      const size_t space = references.find_first_of(" \t");
      entry_.references.emplace_back(references.substr(0, space));
      references = space == std::string_view::npos ? std::string_view() : references.substr(space);
    }
  }

  // Returns false so that a caller can report and give up in one return statement.
  bool Fail(int number, const std::string& words) {
    problem_ = name_ + ":" + std::to_string(number) + ": " + words;
    return false;
  }

  const std::string& name_;
  std::string& problem_;
  PoEntry entry_;
  std::string* field_ = nullptr;  // the string that continuation lines add to
  std::vector<PoEntry> entries_;
  std::set<std::string> seen_;  // the English of the entries read
};

}  // namespace

std::optional<std::vector<PoEntry>> ReadPo(std::string_view text, const std::string& name,
                                           std::string& problem) {
  PoReader reader(name, problem);
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Lines count from 1. A last line without a newline is read too, as `substr` with npos takes
    // the rest.
    if (!reader.ReadLine(text.substr(0, end), ++number)) return std::nullopt;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  // Closes an entry that ends with the text, and catches a final msgid whose msgstr never came.
  if (!reader.Finish()) return std::nullopt;
  return reader.Entries();
}

std::string PoQuoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    // Searches by the byte, the reverse of the lookup in Unquoted. Bytes outside the table, UTF-8
    // text among them, go through unchanged.
    const auto escape = std::find_if(std::begin(kWrittenEscapes), std::end(kWrittenEscapes),
                                     [c](const auto& e) { return e.second == c; });
    if (escape != std::end(kWrittenEscapes)) quoted += '\\';
    quoted += escape != std::end(kWrittenEscapes) ? escape->first : c;
  }
  return quoted + "\"";
}

std::vector<int> Placeholders(std::string_view text) {
  std::set<int> numbers;
  // The search goes on one character after the brace, not after the number, so "{{1}" still yields
  // 1.
  for (size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    size_t end = at + 1;
    int number = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      number = number * 10 + (text[end++] - '0');
    }
    // Needs at least one digit, a closing brace and a number above 0, so "{}", "{0}", "{1" and
    // "{name}" are ordinary text.
    if (end > at + 1 && end < text.size() && text[end] == '}' && number > 0) numbers.insert(number);
  }
  return {numbers.begin(), numbers.end()};
}

}  // namespace himur::po
