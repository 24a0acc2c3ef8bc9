// Comparing a translator's .po file with the messages extracted from the code.
#include "catalog_check.h"

#include <map>

namespace himur::po {
namespace {

// "{1}, {2}": placeholders as a problem names them.
std::string Listed(const std::vector<int>& numbers) {
  // Gives a side without placeholders a word of its own, so a problem reads "holds the
  // placeholders none, the English {1}" and not an empty gap.
  if (numbers.empty()) return "none";
  std::string list;
  for (const int number : numbers) {
    list += (list.empty() ? "{" : ", {") + std::to_string(number) + "}";
  }
  return list;
}

// " (used at tools/content/x.cpp:12)": where the code uses a message.
std::string UsedAt(const PoEntry& entry) {
  // Only the first reference is named, and a message without references adds nothing, so callers
  // can append the result unconditionally.
  return entry.references.empty() ? std::string() : " (used at " + entry.references[0] + ")";
}

}  // namespace

std::vector<std::string> CatalogProblems(const std::vector<PoEntry>& extracted,
                                         const std::vector<PoEntry>& translation,
                                         const std::string& name) {
  std::vector<std::string> problems;
  std::map<std::string, const PoEntry*> translated;
  // The map holds pointers into `translation`, which stays unchanged for the whole call. `emplace`
  // keeps the first entry if an English text comes twice.
  for (const auto& entry : translation) translated.emplace(entry.english, &entry);
  std::map<std::string, bool> used;
  for (const auto& message : extracted) {
    // Noted before the lookup, so `used` ends up holding all the extracted messages, whatever
    // problem each has; the last loop depends on that.
    used[message.english] = true;
    const auto found = translated.find(message.english);
    if (found == translated.end()) {
      problems.push_back(name + ": no entry for " + PoQuoted(message.english) + UsedAt(message));
      continue;
    }
    const PoEntry& entry = *found->second;
    const std::string at = name + ":" + std::to_string(entry.line) + ": ";
    // The tests form a chain, so a message gives at most one problem. An entry that is both empty
    // and fuzzy is reported as not translated.
    if (entry.translation.empty()) {
      problems.push_back(at + "not translated: " + PoQuoted(message.english) + UsedAt(message));
    } else if (entry.fuzzy) {
      problems.push_back(at + "fuzzy (a guess to check; remove the flag when it is right): " +
                         PoQuoted(message.english) + UsedAt(message));
    } else if (Placeholders(entry.translation) != Placeholders(message.english)) {
      // Both lists are sorted and free of repeats, so a translation may reorder or repeat
      // placeholders. English "{1} of {2}" accepts "{2}: {1}", but "{2}" alone is reported as {2}
      // against {1}, {2}.
      problems.push_back(at + "the translation holds the placeholders " +
                         Listed(Placeholders(entry.translation)) + ", the English " +
                         Listed(Placeholders(message.english)) + ": " + PoQuoted(message.english));
    }
  }
  // The opposite direction: entries whose English is not among the extracted messages. These
  // problems follow the others, in the order of the .po file.
  for (const auto& entry : translation) {
    if (used.count(entry.english) == 0) {
      problems.push_back(
          name + ":" + std::to_string(entry.line) +
          ": no longer a message of the code (remove it): " + PoQuoted(entry.english));
    }
  }
  return problems;
}

}  // namespace himur::po
