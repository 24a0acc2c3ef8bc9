// The two banner lines, settings of this game kept in one place: a title and credit line in
// Hebrew (stored in visual order) and the project's web address.
#pragma once

#include "text/cp862.h"

namespace himur {

// Reads right to left as: Himur - a game of knowledge and luck for two to four
// players (47 bytes; at most 47).
inline constexpr HebrewText kTitleLine = Cp862("םינקחש העברא דע םיינשל לזמו עדי לש קחשמ - רומיה");
// 32 ASCII bytes (at most 32), in reading order.
inline constexpr HebrewText kWebAddressLine = HebrewText("https://himur.example.org/about/");

}  // namespace himur
