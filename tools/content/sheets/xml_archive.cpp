// Reading the parts of an archive in turn until one fails, each inflated piece handed to the
// XML parser as it comes, so that a part is never held whole.
#include "sheets/xml_archive.h"

#include "messages/message.h"
#include "sheets/sheet_limits.h"

namespace himur::content {

XmlArchive::XmlArchive(const std::filesystem::path& path, const std::string& file,
                       Diagnostics& diagnostics)
    : file_(file), diagnostics_(diagnostics), read_(diagnostics), zip_(path, file, diagnostics) {}

void XmlArchive::Parse(const std::string& part, XmlHandler& handler, const char* missing) {
  if (Failed()) return;
  parsed_.insert(part);
  XmlPartParser parser(handler, part, file_, diagnostics_);
  const MemberRead read =
      zip_.Read(part, [&parser](std::string_view piece) { return parser.Feed(piece); });
  const Place place{file_, 0};
  switch (read) {
    case MemberRead::kRead:
      parser.Finish();
      break;
    case MemberRead::kStopped:
      break;  // the parser has reported why
    case MemberRead::kMissing:
      if (missing != nullptr) diagnostics_.Error(place, Message(missing, part));
      break;
    case MemberRead::kTooLarge:
    case MemberRead::kArchiveTooLarge:
    case MemberRead::kDamaged:
      ReportMemberProblem(read, place, part, diagnostics_);
      break;
  }
}

bool XmlArchive::ParseIfSound(const std::string& part, XmlHandler& handler) {
  if (Failed()) return false;
  parsed_.insert(part);
  Diagnostics unreported;
  XmlPartParser parser(handler, part, file_, unreported);
  const MemberRead read =
      zip_.Read(part, [&parser](std::string_view piece) { return parser.Feed(piece); });
  return read == MemberRead::kRead && parser.Finish();
}

}  // namespace himur::content
