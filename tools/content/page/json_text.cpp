// Writing JSON: strings escaped as RFC 8259 asks, objects and arrays joined with commas.
#include "page/json_text.h"

#include <cstdio>

namespace himur::content {

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + '"';
}

std::string JsonObject(const std::vector<std::pair<std::string_view, std::string>>& fields) {
  std::string json = "{";
  for (const auto& [name, value] : fields) {
    if (json.size() > 1) json += ',';
    json += JsonString(name) + ':' + value;
  }
  return json + '}';
}

std::string JsonArray(const std::vector<std::string>& values) {
  std::string json = "[";
  for (const auto& value : values) {
    if (json.size() > 1) json += ',';
    json += value;
  }
  return json + ']';
}

}  // namespace himur::content
