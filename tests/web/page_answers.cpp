// The page's requests run natively on the same files, for the browser tests to hold the page's
// answers to: what the page should list for a quiz, in the page's wording, as JSON.
#include <iostream>
#include <string>
#include <vector>

#include "page/page_requests.h"

namespace {

using himur::content::Language;

int Usage() {
  std::cerr << "usage: himur_page_answers build SOURCE OUT LANGUAGE\n"
               "       himur_page_answers check FOLDER LANGUAGE\n"
               "       himur_page_answers preview SOURCE DAT_FOLDER OUT LANGUAGE\n"
               "LANGUAGE: en or he\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() < 3 || (words.back() != "en" && words.back() != "he")) return Usage();
  const Language language = words.back() == "he" ? Language::kHebrew : Language::kEnglish;
  if (words[0] == "build" && words.size() == 4) {
    std::cout << himur::content::BuildRequest(words[1], words[2], language) << '\n';
  } else if (words[0] == "check" && words.size() == 3) {
    std::cout << himur::content::CheckRequest(words[1], language) << '\n';
  } else if (words[0] == "preview" && words.size() == 5) {
    std::cout << himur::content::PreviewRequest(words[1], words[2], words[3], language) << '\n';
  } else {
    return Usage();
  }
  return 0;
}
