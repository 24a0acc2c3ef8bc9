// The page's numbers for what it does with a key-down, in web/platform_glue.js, are the
// program's WebKeyUse: the page toggles full screen and keeps keys by these numbers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/web/web_platform.h"

namespace himur::testing {
namespace {

TEST(WebKeyUseTest, ThePageNumbersKeyUsesAsTheProgramDoes) {
  std::ifstream file(HIMUR_SOURCE_DIR "/web/platform_glue.js");
  ASSERT_TRUE(file) << "web/platform_glue.js cannot be read";
  std::stringstream glue;
  glue << file.rdbuf();
  const auto number = [](WebKeyUse use) { return std::to_string(static_cast<int>(use)); };
  const std::string table = "const kKeyUse = { passOn: " + number(WebKeyUse::kPassOn) +
                            ", keep: " + number(WebKeyUse::kKeep) +
                            ", toggleFullScreen: " + number(WebKeyUse::kToggleFullScreen) + " };";
  EXPECT_NE(glue.str().find(table), std::string::npos) << "no line " << table;
}

}  // namespace
}  // namespace himur::testing
