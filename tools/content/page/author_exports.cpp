// The authoring code's calls for the page, exported from himur-author.js: each takes the
// language of the answer and the paths the page wrote its files at, and returns the answer's
// JSON in memory the page frees.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "messages/language.h"
#include "page/page_requests.h"

namespace {

using himur::content::Language;

// The language the page names ("he", "en"); English for a name the tool does not speak.
Language LanguageOf(const char* name) {
  return himur::content::LanguageNamed(name).value_or(Language::kEnglish);
}

// A copy of `answer` that the page reads and frees with the module's free.
char* Handed(const std::string& answer) {
  char* copy = static_cast<char*>(std::malloc(answer.size() + 1));
  if (copy != nullptr) std::memcpy(copy, answer.c_str(), answer.size() + 1);
  return copy;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* himur_author_build(const char* language, const char* source,
                                              const char* out) {
  return Handed(himur::content::BuildRequest(source, out, LanguageOf(language)));
}

EMSCRIPTEN_KEEPALIVE char* himur_author_check(const char* language, const char* folder) {
  return Handed(himur::content::CheckRequest(folder, LanguageOf(language)));
}

EMSCRIPTEN_KEEPALIVE char* himur_author_preview(const char* language, const char* source,
                                                const char* datFolder, const char* out) {
  return Handed(himur::content::PreviewRequest(source, datFolder, out, LanguageOf(language)));
}

EMSCRIPTEN_KEEPALIVE char* himur_author_export(const char* language, const char* folder,
                                               const char* file) {
  return Handed(himur::content::ExportRequest(folder, file, LanguageOf(language)));
}

EMSCRIPTEN_KEEPALIVE char* himur_author_zip(const char* language, const char* folder,
                                            const char* file) {
  return Handed(himur::content::ZipRequest(folder, file, LanguageOf(language)));
}

EMSCRIPTEN_KEEPALIVE char* himur_author_unzip(const char* language, const char* zip,
                                              const char* file, const char* out) {
  return Handed(himur::content::UnzipRequest(zip, file, out, LanguageOf(language)));
}

EMSCRIPTEN_KEEPALIVE char* himur_author_limits() {
  return Handed(himur::content::LimitsRequest());
}

EMSCRIPTEN_KEEPALIVE char* himur_author_template(const char* language, const char* file) {
  return Handed(himur::content::TemplateRequest(file, LanguageOf(language)));
}

}  // extern "C"
