// Safe stems for the pictures: the file's own name without folders and ".dat", lower case,
// every other byte as "_", and a number added where two files would share a stem.
#include "preview/screen_names.h"

#include <filesystem>
#include <set>

namespace himur::content {
namespace {

bool IsSafe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string SafeStem(const std::string& fileName) {
  std::string stem;
  for (const char c : std::filesystem::path(fileName).stem().string()) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    stem += IsSafe(lower) ? lower : '_';
  }
  return stem.empty() ? "file" : stem;
}

}  // namespace

ScreenNames::ScreenNames(const ContentPack& pack) {
  std::set<std::string> taken{kOfferStem};
  const auto add = [&](const std::string& fileName) {
    if (stems_.contains(fileName)) return;
    const std::string base = SafeStem(fileName);
    std::string stem = base;
    for (int n = 2; !taken.insert(stem).second; ++n) stem = base + "-" + std::to_string(n);
    stems_.emplace(fileName, stem);
  };
  // The remarks first, so that true.dat's pictures are true-001.png whatever else is there.
  for (const auto& file : pack.messageFiles) add(file.name);
  for (const auto& file : pack.questionFiles) add(file.name);
}

const std::string& ScreenNames::StemOf(const std::string& fileName) const {
  return stems_.at(fileName);
}

std::string RelativeUrl(const std::string& name) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "./";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsSafe(c) || (c >= 'A' && c <= 'Z') || c == '.') {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 15];
    }
  }
  return url;
}

}  // namespace himur::content
