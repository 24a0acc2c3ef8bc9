// Reading the parts of an archive in turn until one fails.
#include "sheets/xml_archive.h"

#include "messages/message.h"

namespace himur::content {

XmlArchive::XmlArchive(const std::filesystem::path& path, const std::string& file,
                       Diagnostics& diagnostics)
    : file_(file), diagnostics_(diagnostics), read_(diagnostics), zip_(path, file, diagnostics) {}

void XmlArchive::Parse(const std::string& part, XmlHandler& handler, const char* missing) {
  if (Failed()) return;
  const auto xml = zip_.Read(part);
  if (xml) {
    ParseXml(*xml, handler, part, file_, diagnostics_);
  } else if (missing != nullptr) {
    diagnostics_.Error({file_, 0}, Message(missing, part));
  }
}

}  // namespace himur::content
