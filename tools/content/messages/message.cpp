// The lookup of a message in the catalog of the run's language, and the filling of its
// placeholders.
#include "messages/message.h"

namespace himur::content {
namespace {

// The catalog: a translation of `english`, or `english` itself. The tool speaks English
// only so far; a catalog of other languages is looked up here, and only here. Its keys are
// the texts passed to Message and MessageKey (the keywords for xgettext).
std::string_view Translated(std::string_view english) {
  return english;
}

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

}  // namespace

std::string FillMessage(std::string_view english, std::initializer_list<std::string_view> values) {
  const std::string_view text = Translated(english);
  std::string filled;
  for (size_t at = 0; at < text.size();) {
    size_t length = 0;
    const size_t number = text[at] == '{' ? PlaceholderAt(text, at, length) : 0;
    if (number >= 1 && number <= values.size()) {
      filled += *(values.begin() + (number - 1));
      at += length;
    } else {
      filled += text[at++];
    }
  }
  return filled;
}

std::string ListMessage(const std::vector<std::string>& items, const char* lastJoin, bool shorten) {
  const bool cut = shorten && items.size() > kListedItems;
  const size_t listed = cut ? kListedItems : items.size();
  std::string list;
  for (size_t i = 0; i < listed; ++i) {
    if (i == 0) {
      list = items[i];
    } else {
      list = Message(i + 1 == listed && !cut ? lastJoin : "{1}, {2}", list, items[i]);
    }
  }
  if (cut) list = Message("{1} and {2} more", list, items.size() - listed);
  return list;
}

}  // namespace himur::content
