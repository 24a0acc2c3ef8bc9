// The JSON in which the page reads the answers of the authoring code: texts as JSON strings,
// and the fields of an object joined in order.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace himur::content {

// `text` (UTF-8) as a JSON string in quotes; quotes, backslashes and control bytes escaped.
std::string JsonString(std::string_view text);

// {"name": value, ...} from names and values that are JSON already.
std::string JsonObject(const std::vector<std::pair<std::string_view, std::string>>& fields);

// [value, ...] from values that are JSON already.
std::string JsonArray(const std::vector<std::string>& values);

}  // namespace himur::content
