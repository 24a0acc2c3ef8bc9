// The tool test fixture: a temporary folder, file helpers, in-process runs of the tool's
// command line and a small valid source folder.
#include "tool_fixture.h"

#include <iconv.h>

#include <sstream>
#include <vector>

#include "cli/commands.h"

namespace himur::content::testing {

ToolTest::ToolTest() = default;
ToolTest::~ToolTest() = default;

void ToolTest::Write(const std::string& relative, std::string_view bytes) {
  temporary.Write(relative, bytes);
}

std::string ToolTest::Read(const std::string& relative) const {
  return temporary.Read(relative);
}

ToolRun ToolTest::Run(std::initializer_list<std::string> arguments, Language language,
                      Wording wording) {
  // The first entry stands in for the program name, so the caller's arguments start at index 1.
  // The pointers borrow from the strings in `arguments`, which must outlive the call below, and no
  // null entry ends the array, so the count passed along is its only bound.
  std::vector<const char*> argv{"himur-content"};
  for (const auto& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, language, wording);
  return {status, out.str(), err.str()};
}

// The four subject files differ only in name and title: i = 0 gives a.txt with "# subject a".
// Their last question repeats number 1, has extra spaces around it and an answer directly after
// "=", so loose layout is part of the sample.
void ToolTest::WriteValidSource(const std::string& relative) {
  const char* titles[] = {"גאוגרפיה", "היסטוריה", "מדע", "ספורט"};
  const char* names[] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) {
    Write(relative + "/subjects/" + names[i] + ".txt", std::string("# subject ") + names[i] + "\n" +
                                                           "title: " + titles[i] +
                                                           "\n\n"
                                                           "1) מהי בירת צרפת?\n"
                                                           "= פריז\n"
                                                           "2) באיזו שנה קמה מדינת ישראל?\n"
                                                           "= תש\"ח\n"
                                                           "3) מהו ה-DNA (בקצרה)?\n"
                                                           "= חומר תורשתי\n"
                                                           "   1)   מהי בירת איטליה?   \n"
                                                           "=רומא\n");
  }
  Write(relative + "/remarks/true.txt", "# right\nכל הכבוד!\nנכון מאוד.\n");
  Write(relative + "/remarks/false.txt", "לא נכון.\n");
  Write(relative + "/remarks/time.txt", "נגמר הזמן...\n");
}

char32_t IconvCharacter(const char* codePage, unsigned char byte) {
  // UTF-32LE names its byte order, so no byte order mark takes up the four bytes of `out`. The
  // bytes land straight in a char32_t, which reads correctly on a little-endian machine.
  iconv_t cd = iconv_open("UTF-32LE", codePage);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ADD_FAILURE() << "iconv has no " << codePage;
    return 0;
  }
  char in = static_cast<char>(byte);
  char32_t out = 0;
  char* inPtr = &in;
  size_t inLeft = 1;
  char* outPtr = reinterpret_cast<char*>(&out);
  size_t outLeft = sizeof out;
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  // Base letters may wait for a following point; flush them.
  if (result != static_cast<size_t>(-1) && outLeft == sizeof out) {
    // Null input asks iconv for the character it still holds; `outPtr` has not moved, so it lands
    // at the start of `out`.
    iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  }
  iconv_close(cd);
  // Byte 0 also converts to 0, so that result alone does not tell a refusal from U+0000.
  return result == static_cast<size_t>(-1) ? 0 : out;
}

bool HasLine(const std::string& output, const std::string& start, const std::string& words) {
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    // Both conditions must hold on the same line; an empty `start` matches every line.
    if (line.starts_with(start) && line.find(words) != std::string::npos) return true;
  }
  return false;
}

std::vector<std::string> ErrorLines(const std::string& output) {
  std::vector<std::string> errors;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // The colons and spaces are part of the match: "a.txt:3: error: x" counts, while a line that
    // begins with "error: " does not.
    if (line.find(": error: ") != std::string::npos) errors.push_back(line);
  }
  return errors;
}

}  // namespace himur::content::testing
