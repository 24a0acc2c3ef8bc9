// Writing a catalog's entries as C++ string literals, every byte outside printable ASCII as an
// octal escape, so that the source reads the same whatever the compiler takes its encoding for.
#include "catalog_source.h"

#include <algorithm>
#include <cstdio>

namespace himur::po {
namespace {

std::string Literal(const std::string& bytes) {
  std::string literal = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      literal += c;
    } else {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", byte);
      literal += octal;
    }
  }
  return literal + "\"";
}

}  // namespace

std::string CatalogSource(std::vector<PoEntry> entries, const std::string& function,
                          const std::string& from) {
  std::erase_if(entries, [](const PoEntry& e) { return e.fuzzy || e.translation.empty(); });
  std::sort(entries.begin(), entries.end(),
            [](const PoEntry& a, const PoEntry& b) { return a.english < b.english; });
  std::string source = "// The catalog of " + from +
                       ", made by po_catalog at build time.\n"
                       "#include \"messages/catalog.h\"\n\n"
                       "namespace himur::content {\n";
  if (entries.empty()) {
    return source + "\nstd::span<const CatalogEntry> " + function +
           "() {\n  return {};\n}\n\n}  // namespace himur::content\n";
  }
  source += "namespace {\n\nconstexpr CatalogEntry kEntries[] = {\n";
  for (const auto& entry : entries) {
    source += "    {" + Literal(entry.english) + ",\n     " + Literal(entry.translation) + "},\n";
  }
  source += "};\n\n}  // namespace\n\nstd::span<const CatalogEntry> " + function +
            "() {\n  return kEntries;\n}\n\n}  // namespace himur::content\n";
  return source;
}

}  // namespace himur::po
