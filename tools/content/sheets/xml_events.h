// A streaming XML reader over libexpat that hands on elements by their local names (the
// namespace left out), their attributes and their character data.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "messages/diagnostics.h"

namespace himur::content {

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

// The value of the attribute with this local name, or empty.
std::string_view AttributeValue(const XmlAttributes& attributes, std::string_view name);

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void Start(std::string_view name, const XmlAttributes& attributes) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view text) = 0;
};

// Parses the whole document `part` of the file `file`; a document that is not well-formed
// is an error at the file naming the part, the parser's reason and its line.
void ParseXml(std::string_view xml, XmlHandler& handler, const std::string& part,
              const std::string& file, Diagnostics& diagnostics);

}  // namespace himur::content
