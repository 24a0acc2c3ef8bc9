// Names with bidi controls in them, as a stranger's file or folder could be called: wherever
// the tool shows a name (its own lines, its messages, the preview's page) the controls are
// escaped, so that no name disguises itself.
#include <gtest/gtest.h>

#include <string>

#include "tool_fixture.h"

namespace himur::content::testing {
namespace {

struct DisguisedName {
  const char* name;     // as the file system holds it
  const char* escaped;  // its control as the tool writes it
};

// Each control that can turn a line: an override, an embedding, an isolate, a mark.
const DisguisedName kNames[] = {
    {"evil\u202Excs.docx", "evil\\xE2\\x80\\xAExcs.docx"},
    {"evil\u202Dltr", "evil\\xE2\\x80\\xADltr"},
    {"\u202Bembedded", "\\xE2\\x80\\xABembedded"},
    {"isolate\u2067d", "isolate\\xE2\\x81\\xA7d"},
    {"pdi\u2069", "pdi\\xE2\\x81\\xA9"},
    {"mark\u200F", "mark\\xE2\\x80\\x8F"},
    {"arabic\u061Cmark", "arabic\\xD8\\x9Cmark"},
};

bool HasRawControl(const std::string& text) {
  for (const char* control : {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066", "\u2067",
                              "\u2068", "\u2069", "\u200E", "\u200F", "\u061C"}) {
    if (text.find(control) != std::string::npos) return true;
  }
  return false;
}

class ShownNamesTest : public ToolTest {};

// The command line's own lines and its messages.
TEST_F(ShownNamesTest, TheCommandLineEscapesTheControlsOfEveryName) {
  for (const auto& [name, escaped] : kNames) {
    const std::string source = std::string("src-") + name;
    WriteValidSource(source);
    Write(source + "/subjects/bad.txt", "no question here\r\n");
    const ToolRun build = Run({"build", Path(source), Path(std::string("out-") + name)});
    const std::string printed = build.out + build.err;
    EXPECT_FALSE(HasRawControl(printed)) << escaped;
    EXPECT_NE(printed.find(std::string("src-") + escaped + "/subjects/bad.txt"), std::string::npos)
        << printed;
  }
}

// The preview's page: its title and heading name the preview, and its captions and notes
// name the source files, each with its controls escaped.
TEST_F(ShownNamesTest, ThePreviewEscapesEveryName) {
  for (const auto& [name, escaped] : kNames) {
    const std::string source = std::string("src-") + name;
    const std::string out = std::string("preview-") + name;
    WriteValidSource(source);
    const ToolRun run = Run({"preview", Path(source), Path(out)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(HasRawControl(run.out + run.err)) << escaped;
    const std::string page = Read(out + "/index.html");
    const std::string shown = std::string("preview-") + escaped;
    EXPECT_NE(page.find("<title>" + shown + "</title>"), std::string::npos) << page;
    EXPECT_NE(page.find("<h1 dir=\"ltr\">" + shown + ": "), std::string::npos) << escaped;
    EXPECT_NE(page.find(std::string("src-") + escaped + "/subjects/b.txt:4"), std::string::npos)
        << escaped;
    EXPECT_FALSE(HasRawControl(page)) << escaped;
  }
}

}  // namespace
}  // namespace himur::content::testing
