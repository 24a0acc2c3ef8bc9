// A streaming XML reader over libexpat that hands on elements by their local names (the
// namespace left out), their attributes and their character data, fed a part piece by piece
// as it is inflated, within the limits of nesting and markup and with no DTD at all.
#pragma once

#include <memory>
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
  // True once the handler has reported a problem that ends the reading; the parse stops.
  virtual bool Stopped() const { return false; }
};

// One part of the file `file` parsed as its pieces come. A part that is not well-formed, holds
// a document type declaration (neither ODS nor XLSX uses one, so no entity is ever expanded),
// nests elements too deep or holds a tag too long is an error at the file naming the part.
class XmlPartParser {
 public:
  XmlPartParser(XmlHandler& handler, std::string part, std::string file, Diagnostics& diagnostics);
  ~XmlPartParser();
  XmlPartParser(const XmlPartParser&) = delete;
  XmlPartParser& operator=(const XmlPartParser&) = delete;

  // False once the parse has stopped, after an error of its own or of the handler's.
  bool Feed(std::string_view piece);
  // The end of the part; false when the parse failed.
  bool Finish();

  struct State;

 private:
  bool Parse(std::string_view piece, bool last);
  std::unique_ptr<State> state_;
};

}  // namespace himur::content
