// Message: the one way the tool words what it tells a person. A message keeps its English text
// and its values until it is shown in a language: the English is the key its translation is
// looked up by, and the placeholders {1}, {2}, ... are filled after the lookup, so that a
// translation may put them in an order of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "messages/language.h"

namespace himur::content {

class Message {
 public:
  // `english` is a literal, or a table entry marked with MessageKey: the texts the catalog's
  // extraction finds (its keywords are Message and MessageKey). It is kept, not copied. A
  // value is a text shown as it is (a file name, a quoted text), a whole number (shown in
  // decimal) or a message (shown in the same language).
  template <typename... Values>
  explicit Message(const char* english, const Values&... values)
      : english_(english), values_{ValueOf(values)...} {}

  // A text that reads the same in every language: a name, the system's own words.
  static Message Verbatim(std::string text);

  // The message in `language`: its translation for `wording`, the placeholders filled with the
  // values, each worded the same way.
  std::string In(Language language, Wording wording = Wording::kCommandLine) const;

 private:
  Message() = default;

  template <typename Value>
  static Message ValueOf(const Value& value) {
    if constexpr (std::is_same_v<Value, Message>) {
      return value;
    } else if constexpr (std::is_integral_v<Value>) {
      static_assert(!std::is_same_v<Value, char> && !std::is_same_v<Value, bool>);
      return Verbatim(std::to_string(value));
    } else {
      return Verbatim(std::string(std::string_view(value)));
    }
  }

  const char* english_ = nullptr;  // nullptr: the message is `verbatim_`
  std::string verbatim_;
  std::vector<Message> values_;
};

// The most items a message lists; the rest are counted ("and 4 more").
inline constexpr size_t kListedItems = 8;

// "a, b and c": `items` joined by ", ", the last one by `lastJoin` ("{1} and {2}"); with
// `shorten`, more than kListedItems are the first of them and the count of the others.
Message ListMessage(const std::vector<std::string>& items, const char* lastJoin,
                    bool shorten = false);

// Marks an English text kept in a table as a message key: the table entry is passed to
// Message where it is used, and a catalog's extraction finds it here.
constexpr const char* MessageKey(const char* english) {
  return english;
}

}  // namespace himur::content
