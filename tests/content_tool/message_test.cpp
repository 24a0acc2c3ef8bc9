// The wording of messages: placeholders filled by number, wherever a text puts them, and
// lists joined as English joins them, long ones shortened.
#include "messages/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace himur::content {
namespace {

std::string English(const Message& message) {
  return message.In(Language::kEnglish);
}

TEST(MessageTest, PlaceholdersAreFilledByTheirNumbers) {
  const struct {
    std::string filled;
    std::string expected;
  } cases[] = {
      {English(Message("line {1} of {2}", 3, "a.txt")), "line 3 of a.txt"},
      {English(Message("{2} before {1}", "one", "two")), "two before one"},
      {English(Message("odds 1:{1}, level {1}", 2)), "odds 1:2, level 2"},
      // Braces that are no placeholder of this message stay as they are.
      {English(Message("{} {0} {3} {x", "a", "b")), "{} {0} {3} {x"},
      // A value is never read for placeholders of its own.
      {English(Message("{1}{2}", "{2}", "b")), "{2}b"},
      {English(Message("no values")), "no values"},
      {English(Message("{1} characters", size_t{255})), "255 characters"},
      {English(Message("{1}", -5)), "-5"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.filled, c.expected);
}

TEST(MessageTest, ListsAreJoinedWithTheLastJoinBeforeTheLastItem) {
  const std::vector<std::string> three = {".csv", ".ods", ".xlsx"};
  EXPECT_EQ(English(ListMessage(three, "{1} or {2}")), ".csv, .ods or .xlsx");
  EXPECT_EQ(English(ListMessage({"true.txt", "false.txt"}, "{1} and {2}")),
            "true.txt and false.txt");
  EXPECT_EQ(English(ListMessage({"a"}, "{1} and {2}")), "a");
  EXPECT_EQ(English(ListMessage({}, "{1} and {2}")), "");
  // Shortened, a long list names its first items and counts the others.
  std::vector<std::string> ten;
  for (int i = 1; i <= 10; ++i) ten.push_back(std::to_string(i));
  EXPECT_EQ(English(ListMessage(ten, "{1} and {2}", true)), "1, 2, 3, 4, 5, 6, 7, 8 and 2 more");
  EXPECT_EQ(English(ListMessage({"1", "2", "3"}, "{1} and {2}", true)), "1, 2 and 3");
}

}  // namespace
}  // namespace himur::content
