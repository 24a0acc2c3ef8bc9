// Text made safe for XML (and HTML) character data and attribute values, in the files the
// tool writes.
#pragma once

#include <string>
#include <string_view>

namespace himur::content {

std::string EscapeXml(std::string_view text);

}  // namespace himur::content
