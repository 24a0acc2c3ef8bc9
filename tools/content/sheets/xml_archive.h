// A zip archive of XML parts (an ODS or XLSX file) read part by part, each part by a handler
// of its own; every problem is an error at the file, and once a step has failed the later
// ones are passed over.
#pragma once

#include <filesystem>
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
  bool Failed() const { return read_.Failed(); }

 private:
  std::string file_;
  Diagnostics& diagnostics_;
  ErrorWatch read_;
  ZipReader zip_;
};

}  // namespace himur::content
