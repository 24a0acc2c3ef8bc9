// The bytes the keyboard hands out for the keys the game reads by name.
#pragma once

#include <cstdint>

namespace himur {

inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kEnter = 13;
inline constexpr uint8_t kEsc = 27;

}  // namespace himur
