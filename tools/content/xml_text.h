// Text made safe for XML character data and attribute values.
#pragma once

#include <string>
#include <string_view>

namespace himur::content {

std::string EscapeXml(std::string_view text);

}  // namespace himur::content
