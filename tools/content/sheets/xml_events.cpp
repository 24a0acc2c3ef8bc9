// Expat with namespace processing: names arrive as "URI local", and the handler sees only
// the local part, since both formats fix their namespaces. The parser is stopped from its own
// callbacks when a limit is met or the handler is done, and the reason reported once.
#include "sheets/xml_events.h"

#include <expat.h>

#include "messages/message.h"
#include "sheets/sheet_limits.h"

namespace himur::content {

namespace {

// A control character that well-formed XML 1.0 cannot contain, so it never clashes with a
// character of a namespace URI or of a name.
constexpr char kNamespaceSeparator = '\x01';

// Why the parse was stopped from a callback.
enum class Refusal { kNone, kDoctype, kDepth, kHandler };

std::string_view LocalName(const char* name) {
  const std::string_view full = name;
  // The search runs from the end, so "urn:x", the separator and "row" give "row"; a name in no
  // namespace has no separator and is returned whole.
  const size_t at = full.rfind(kNamespaceSeparator);
  return at == std::string_view::npos ? full : full.substr(at + 1);
}

}  // namespace

// What the Expat callbacks share with Parse. It lives on the heap behind state_, so the address
// given to Expat as user data holds for the parser's whole life. The handler and diagnostics are
// references and must outlive it.
struct XmlPartParser::State {
  XmlHandler& handler;
  std::string part;
  std::string file;
  Diagnostics& diagnostics;
  XML_Parser parser = nullptr;
  int depth = 0;
  Refusal refusal = Refusal::kNone;
  bool failed = false;

  void Refuse(Refusal why) {
    // Expat may still deliver a callback after being stopped, such as the end of an empty element,
    // so the first reason is kept. XML_FALSE makes the stop final: XML_Parse then returns an
    // error, and Parse looks here for the cause.
    if (refusal == Refusal::kNone) refusal = why;
    XML_StopParser(parser, XML_FALSE);
  }
  void StopIfDone() {
    if (handler.Stopped()) Refuse(Refusal::kHandler);
  }
};

namespace {

using State = XmlPartParser::State;

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto& state = *static_cast<State*>(data);
  if (++state.depth > kSheetLimits.depth) return state.Refuse(Refusal::kDepth);
  XmlAttributes list;
  // Expat passes names and values in turn, ended by a null pointer, hence the step of two.
  for (int i = 0; attributes[i] != nullptr; i += 2) {
    list.emplace_back(std::string(LocalName(attributes[i])), attributes[i + 1]);
  }
  state.handler.Start(LocalName(name), list);
  state.StopIfDone();
}

void OnEnd(void* data, const XML_Char* name) {
  auto& state = *static_cast<State*>(data);
  --state.depth;
  state.handler.End(LocalName(name));
  state.StopIfDone();
}

// Expat may split one run of text over several calls, and the text has no terminating null, so a
// handler has to join the pieces itself.
void OnText(void* data, const XML_Char* text, int length) {
  auto& state = *static_cast<State*>(data);
  state.handler.Text(std::string_view(text, static_cast<size_t>(length)));
  state.StopIfDone();
}

void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  static_cast<State*>(data)->Refuse(Refusal::kDoctype);
}

// The bytes the parser holds unparsed: a tag, a comment or a processing instruction that has
// not ended yet is kept whole.
size_t HeldBytes(XML_Parser parser) {
  int offset = 0;
  int size = 0;
  // Expat gives no context when it has no current position in a buffer; nothing is counted as held
  // then. Otherwise a buffer of 1000 bytes with the position at 400 holds 600.
  if (XML_GetInputContext(parser, &offset, &size) == nullptr) return 0;
  return size > offset ? static_cast<size_t>(size - offset) : 0;
}

}  // namespace

std::string_view AttributeValue(const XmlAttributes& attributes, std::string_view name) {
  // The first match wins when two attributes differ only by namespace. The view points into
  // `attributes`, and an absent attribute looks the same as an empty one.
  for (const auto& [key, value] : attributes) {
    if (key == name) return value;
  }
  return {};
}

XmlPartParser::XmlPartParser(XmlHandler& handler, std::string part, std::string file,
                             Diagnostics& diagnostics)
    : state_(new State{handler, std::move(part), std::move(file), diagnostics}) {
  State& state = *state_;
  state.parser = XML_ParserCreateNS("UTF-8", kNamespaceSeparator);
  if (state.parser == nullptr) {
    diagnostics.Error({state.file, 0}, Message("{1} is damaged: out of memory", state.part));
    // With failed set, Feed and Finish return false without touching the null parser.
    state.failed = true;
    return;
  }
  XML_SetUserData(state.parser, &state);
  XML_SetElementHandler(state.parser, OnStart, OnEnd);
  XML_SetCharacterDataHandler(state.parser, OnText);
  XML_SetStartDoctypeDeclHandler(state.parser, OnDoctype);
}

XmlPartParser::~XmlPartParser() {
  if (state_->parser != nullptr) XML_ParserFree(state_->parser);
}

bool XmlPartParser::Feed(std::string_view piece) {
  return Parse(piece, false);
}

bool XmlPartParser::Finish() {
  // The empty last piece tells Expat that the input is over, which is when elements left open
  // become an error.
  return Parse({}, true);
}

bool XmlPartParser::Parse(std::string_view piece, bool last) {
  State& state = *state_;
  // A failure is final, so later calls neither feed Expat nor report a second error.
  if (state.failed) return false;
  const Place place{state.file, 0};
  const auto fail = [&](const Message& message) {
    state.failed = true;
    state.diagnostics.Error(place, message);
    return false;
  };
  if (XML_Parse(state.parser, piece.data(), static_cast<int>(piece.size()), last) ==
      XML_STATUS_ERROR) {
    switch (state.refusal) {
      case Refusal::kHandler:  // the handler has reported why
        state.failed = true;
        return false;
      case Refusal::kDoctype:
        return fail(
            Message("{1} holds a document type declaration (<!DOCTYPE>), which neither "
                    "ODS nor XLSX uses; it is not read",
                    state.part));
      case Refusal::kDepth:
        return fail(
            Message("{1} has elements nested more than {2} deep", state.part, kSheetLimits.depth));
      case Refusal::kNone:
        return fail(Message("{1} is damaged: {2} at line {3}", state.part,
                            XML_ErrorString(XML_GetErrorCode(state.parser)),
                            XML_GetCurrentLineNumber(state.parser)));
    }
  }
  // Checked after each successful piece, because an unfinished tag is no error to Expat: it would
  // go on buffering until the tag ends.
  if (HeldBytes(state.parser) > kSheetLimits.markupBytes) {
    return fail(Message("{1} holds a tag or comment longer than {2} MiB", state.part,
                        kSheetLimits.markupBytes >> 20));
  }
  return true;
}

}  // namespace himur::content
