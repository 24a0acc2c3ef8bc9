// A zip archive of XML parts (an ODS or XLSX file) read part by part, each part streamed from
// the zip into a handler of its own and read at most once; every problem is an error at the
// file, and once a step has failed the later ones are passed over.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "messages/diagnostics.h"
#include "sheets/xml_events.h"
#include "sheets/zip_archive.h"

namespace himur::content {

class XmlArchive {
 public:
  XmlArchive(const std::filesystem::path& path, const std::string& file, Diagnostics& diagnostics);

  // Parses the member `part` with `handler`. A missing part is the error `missing` (a message
  // whose {1} is the part's name), or is left alone when `missing` is nullptr.
  void Parse(const std::string& part, XmlHandler& handler, const char* missing);
  // Parses `part`, which the reading can do without, reporting nothing: false when it is
  // missing, too large, damaged or not well-formed, whatever the handler has taken from it.
  bool ParseIfSound(const std::string& part, XmlHandler& handler);
  bool Failed() const { return read_.Failed(); }
  // True when `part` was parsed already.
  bool WasParsed(const std::string& part) const { return parsed_.contains(part); }

 private:
  std::string file_;
  Diagnostics& diagnostics_;
  ErrorWatch read_;
  ZipReader zip_;
  std::set<std::string> parsed_;
};

}  // namespace himur::content
