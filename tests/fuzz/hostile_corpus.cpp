// Writes the hostile spreadsheets of the test support that fit a fuzzer's input into the
// folder named on the command line, one file a shape, as seeds for the spreadsheet harness:
// its mutations start from the shapes that once took a reader minutes or gigabytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "hostile_sheets.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hostile_corpus FOLDER LARGEST-BYTES\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const size_t largest = std::stoul(argv[2]);
  std::filesystem::create_directories(folder);
  for (const auto& sheet : himur::testing::HostileSheets()) {
    const std::string bytes = sheet.bytes();
    if (bytes.size() > largest) continue;
    std::ofstream out(folder / sheet.name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "%s: cannot be written\n", sheet.name);
      return 1;
    }
  }
  return 0;
}
