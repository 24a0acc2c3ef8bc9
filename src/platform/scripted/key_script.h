// Scripts of key bytes written as text: the keys the game reads by name as <Enter>,
// <Backspace> and <Esc>, every other byte as itself ("2t<Enter>c<Enter>").
#pragma once

#include <string>
#include <string_view>

namespace himur {

std::string Keys(std::string_view script);

}  // namespace himur
