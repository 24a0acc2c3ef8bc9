// A message shown in a language: the lookup of its text in the catalog and the filling of its
// placeholders; and the lists that messages hold.
#include "messages/message.h"

#include <utility>

#include "messages/catalog.h"

namespace himur::content {
namespace {

// The number of the placeholder "{N}" at `at` (1 and up), or 0 when none stands there;
// `length` is its length.
size_t PlaceholderAt(std::string_view text, size_t at, size_t& length) {
  size_t number = 0;
  size_t i = at + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    number = number * 10 + static_cast<size_t>(text[i] - '0');
  }
  if (i == at + 1 || i >= text.size() || text[i] != '}') return 0;
  length = i + 1 - at;
  return number;
}

// `text` with its placeholders filled with `values`; a value is never read for placeholders.
std::string Filled(std::string_view text, const std::vector<std::string>& values) {
  std::string filled;
  for (size_t at = 0; at < text.size();) {
    size_t length = 0;
    const size_t number = text[at] == '{' ? PlaceholderAt(text, at, length) : 0;
    if (number >= 1 && number <= values.size()) {
      filled += values[number - 1];
      at += length;
    } else {
      filled += text[at++];
    }
  }
  return filled;
}

}  // namespace

Message Message::Verbatim(std::string text) {
  Message message;
  message.verbatim_ = std::move(text);
  return message;
}

std::string Message::In(Language language, Wording wording) const {
  if (english_ == nullptr) return verbatim_;
  std::vector<std::string> values;
  values.reserve(values_.size());
  for (const auto& value : values_) values.push_back(value.In(language, wording));
  return Filled(Translated(english_, language, wording), values);
}

Message ListMessage(const std::vector<std::string>& items, const char* lastJoin, bool shorten) {
  const bool cut = shorten && items.size() > kListedItems;
  const size_t listed = cut ? kListedItems : items.size();
  Message list = Message::Verbatim(listed > 0 ? items[0] : std::string());
  for (size_t i = 1; i < listed; ++i) {
    list = Message(i + 1 == listed && !cut ? lastJoin : "{1}, {2}", list, items[i]);
  }
  if (cut) list = Message("{1} and {2} more", list, items.size() - listed);
  return list;
}

}  // namespace himur::content
