// Message: the one way the tool words what it tells a person. The English text is the key a
// catalog of translations is looked up by; its placeholders {1}, {2}, ... are filled in after
// the lookup, so that a translation may put them in an order of its own.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace himur::content {

// The text of `english` in the language of the run, placeholders filled with `values`
// (numbers in decimal, texts as they are).
std::string FillMessage(std::string_view english, std::initializer_list<std::string_view> values);

inline std::string_view MessageValue(std::string_view text) {
  return text;
}
template <std::integral Number>
requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) std::string
    MessageValue(Number number) {
  return std::to_string(number);
}

template <typename... Values>
std::string Message(std::string_view english, const Values&... values) {
  return FillMessage(english, {std::string_view(MessageValue(values))...});
}

// The most items a message lists; the rest are counted ("and 4 more").
inline constexpr size_t kListedItems = 8;

// "a, b and c": `items` joined by ", ", the last one by `lastJoin` ("{1} and {2}"); with
// `shorten`, more than kListedItems are the first of them and the count of the others.
std::string ListMessage(const std::vector<std::string>& items, const char* lastJoin,
                        bool shorten = false);

// Marks an English text kept in a table as a message key: the table entry is passed to
// Message where it is used, and a catalog's extraction finds it here.
constexpr const char* MessageKey(const char* english) {
  return english;
}

}  // namespace himur::content
