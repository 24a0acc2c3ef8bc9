// Trimming and lower-casing, byte by byte: no locale takes part.
#include "plain/plain_text.h"

namespace himur::content {

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Bytes of 0x80 and up lie outside this range whether char is signed or not, so the UTF-8 of
    // other scripts passes through unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
  const auto blankAtFront = [&s, kNoBreakSpace]() -> size_t {
    if (s.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
    return !s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r') ? 1 : 0;
  };
  // The two bytes of a no-break space go together, so no half sequence is left behind; 0 ends the
  // loop below.
  const auto blankAtBack = [&s, kNoBreakSpace]() -> size_t {
    if (s.ends_with(kNoBreakSpace)) return kNoBreakSpace.size();
    return !s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r') ? 1 : 0;
  };
  while (const size_t n = blankAtFront()) s.remove_prefix(n);
  while (const size_t n = blankAtBack()) s.remove_suffix(n);
  // Still a view into the caller's bytes, so it lives no longer than they do; text of blanks alone
  // comes back empty.
  return s;
}

}  // namespace himur::content
