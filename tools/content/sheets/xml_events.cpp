// Expat with namespace processing: names arrive as "URI local", and the handler sees only
// the local part, since both formats fix their namespaces.
#include "sheets/xml_events.h"

#include <expat.h>

#include "messages/message.h"

namespace himur::content {
namespace {

constexpr char kNamespaceSeparator = '\x01';

std::string_view LocalName(const char* name) {
  const std::string_view full = name;
  const size_t at = full.rfind(kNamespaceSeparator);
  return at == std::string_view::npos ? full : full.substr(at + 1);
}

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  XmlAttributes list;
  for (int i = 0; attributes[i] != nullptr; i += 2) {
    list.emplace_back(std::string(LocalName(attributes[i])), attributes[i + 1]);
  }
  static_cast<XmlHandler*>(data)->Start(LocalName(name), list);
}

void OnEnd(void* data, const XML_Char* name) {
  static_cast<XmlHandler*>(data)->End(LocalName(name));
}

void OnText(void* data, const XML_Char* text, int length) {
  static_cast<XmlHandler*>(data)->Text(std::string_view(text, static_cast<size_t>(length)));
}

}  // namespace

std::string_view AttributeValue(const XmlAttributes& attributes, std::string_view name) {
  for (const auto& [key, value] : attributes) {
    if (key == name) return value;
  }
  return {};
}

void ParseXml(std::string_view xml, XmlHandler& handler, const std::string& part,
              const std::string& file, Diagnostics& diagnostics) {
  XML_Parser parser = XML_ParserCreateNS("UTF-8", kNamespaceSeparator);
  if (parser == nullptr) {
    diagnostics.Error({file, 0}, Message("{1} is damaged: out of memory", part));
    return;
  }
  XML_SetUserData(parser, &handler);
  XML_SetElementHandler(parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser, OnText);
  if (XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_ERROR) {
    diagnostics.Error({file, 0}, Message("{1} is damaged: {2} at line {3}", part,
                                         XML_ErrorString(XML_GetErrorCode(parser)),
                                         XML_GetCurrentLineNumber(parser)));
  }
  XML_ParserFree(parser);
}

}  // namespace himur::content
