// A fixed-capacity text of at most 255 CP862 bytes in visual order (first byte drawn
// leftmost), compared byte for byte; joining cuts at 255 bytes and never allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace himur {

class HebrewText {
 public:
  static constexpr size_t kCapacity = 255;

  constexpr HebrewText() = default;
  // Takes at most the first 255 bytes.
  constexpr HebrewText(std::string_view bytes) { Append(bytes); }  // NOLINT: implicit by design

  constexpr size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr std::string_view view() const { return std::string_view(bytes_.data(), length_); }
  std::string str() const { return std::string(view()); }
  constexpr uint8_t operator[](size_t i) const { return static_cast<uint8_t>(bytes_[i]); }

  constexpr void Clear() { length_ = 0; }
  // Joins bytes on the right; what does not fit in 255 bytes is cut.
  constexpr HebrewText& Append(std::string_view more) {
    const size_t n = std::min(more.size(), kCapacity - length_);
    for (size_t i = 0; i < n; ++i) bytes_[length_ + i] = more[i];
    length_ = static_cast<uint8_t>(length_ + n);
    return *this;
  }
  constexpr HebrewText& Append(const HebrewText& more) { return Append(more.view()); }
  // Puts one byte in front (the newest letter of a name is drawn leftmost).
  constexpr void Prepend(char byte) {
    if (length_ == kCapacity) return;
    for (size_t i = length_; i > 0; --i) bytes_[i] = bytes_[i - 1];
    bytes_[0] = byte;
    ++length_;
  }
  constexpr void DropFirst() {
    if (length_ == 0) return;
    for (size_t i = 1; i < length_; ++i) bytes_[i - 1] = bytes_[i];
    --length_;
  }

  friend constexpr bool operator==(const HebrewText& a, const HebrewText& b) {
    return a.view() == b.view();
  }

 private:
  std::array<char, kCapacity> bytes_{};
  uint8_t length_ = 0;
};

// Decimal digits of a signed 32-bit number: no leading zeros, a minus sign for negatives.
inline HebrewText DecimalText(int32_t value) {
  char digits[12];
  int n = 0;
  int64_t v = value;
  const bool negative = v < 0;
  if (negative) v = -v;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  HebrewText text;
  if (negative) text.Append("-");
  while (n > 0) text.Append(std::string_view(&digits[--n], 1));
  return text;
}

}  // namespace himur
