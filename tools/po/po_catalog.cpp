// Build-time tool of the message catalogs: "table" turns a translator's .po file into the C++
// table the messages library compiles in; "check" holds a .po file against the .pot file that
// xgettext extracted from the code and names every message without a usable translation;
// "page-check" holds the page's wording of a language to the code and to a teacher's words.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "catalog_check.h"
#include "catalog_source.h"
#include "page_check.h"
#include "po_file.h"

namespace {

using himur::po::PoEntry;

std::optional<std::vector<PoEntry>> ReadPoFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    std::cerr << name << ": cannot be read\n";
    return std::nullopt;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string problem;
  auto entries = himur::po::ReadPo(text, name, problem);
  if (!entries) std::cerr << problem << '\n';
  return entries;
}

int WriteTable(const std::string& po, const std::string& out, const std::string& function) {
  const auto entries = ReadPoFile(po);
  if (!entries) return 1;
  std::ofstream file(out, std::ios::binary);
  // "po/he.po", "page/he.po": the file as the table's comment names it.
  const std::filesystem::path path(po);
  file << himur::po::CatalogSource(*entries, function,
                                   (path.parent_path().filename() / path.filename()).string());
  if (!file.flush()) {
    std::cerr << out << ": cannot be written\n";
    return 1;
  }
  return 0;
}

int Check(const std::string& pot, const std::string& po) {
  const auto extracted = ReadPoFile(pot);
  const auto translation = ReadPoFile(po);
  if (!extracted || !translation) return 1;
  const auto problems = himur::po::CatalogProblems(*extracted, *translation, po);
  for (const auto& problem : problems) std::cout << problem << '\n';
  if (problems.empty()) return 0;
  std::cout << po << ": " << problems.size()
            << " message(s) to look at; cmake --build --preset test --target himur_po_update "
               "merges the code's messages into it (new ones empty, changed ones fuzzy)\n";
  return 1;
}

// The page's wording in `language` against the code's messages; `commandLine` is the command
// line's translation into it, or "-" for English.
int CheckPage(const std::string& language, const std::string& pot, const std::string& commandLine,
              const std::string& page) {
  const auto extracted = ReadPoFile(pot);
  const auto wording = ReadPoFile(page);
  std::optional<std::vector<PoEntry>> translation;
  if (commandLine != "-") translation = ReadPoFile(commandLine);
  if (!extracted || !wording || (commandLine != "-" && !translation)) return 1;
  const auto problems = himur::po::PageCatalogProblems(
      *extracted, translation ? &*translation : nullptr, *wording, page, language);
  for (const auto& problem : problems) std::cout << problem << '\n';
  if (problems.empty()) return 0;
  std::cout << page << ": " << problems.size()
            << " message(s) to word for the page, in a teacher's words\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 4 && words[0] == "table") return WriteTable(words[1], words[2], words[3]);
  if (words.size() == 3 && words[0] == "check") return Check(words[1], words[2]);
  if (words.size() == 5 && words[0] == "page-check") {
    return CheckPage(words[1], words[2], words[3], words[4]);
  }
  std::cerr << "usage: po_catalog table FILE.po OUT.cpp FUNCTION\n"
               "       po_catalog check MESSAGES.pot FILE.po\n"
               "       po_catalog page-check LANGUAGE MESSAGES.pot COMMAND_LINE.po|- PAGE.po\n";
  return 2;
}
