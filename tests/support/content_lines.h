// The CR LF lines that content files are written with, for the content that tests and
// benchmarks write.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace himur::testing {

// CR LF lines joined: Lines({"2", "a"}) is "2\r\na\r\n".
std::string Lines(std::initializer_list<std::string_view> lines);

}  // namespace himur::testing
