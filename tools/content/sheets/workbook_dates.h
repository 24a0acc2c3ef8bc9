// How a workbook's dates read: its date system, and the years its own metadata says it was
// created and last saved in (docProps/core.xml of XLSX, meta.xml of ODS), the years a
// spreadsheet adds to a fraction typed without one.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "sheets/spreadsheet_dates.h"
#include "sheets/xml_events.h"

namespace himur::content {

struct WorkbookDates {
  DateSystem system = DateSystem::k1900;
  // Empty when the metadata gives none; never the machine's own clock.
  std::set<int> savedYears;
};

// The metadata parts and where in them the dates of creating and saving are.
inline constexpr const char* kXlsxMetadataPart = "docProps/core.xml";
inline constexpr const char* kOdsMetadataPart = "meta.xml";

// The years of the elements dcterms:created, dcterms:modified, meta:creation-date and dc:date,
// each a timestamp "2026-04-03T10:00:00Z". A timestamp on the last or first day of a year
// counts for both years, since the file's clock and the teacher's may be in different time
// zones. Anything else in the part, and a timestamp that is not one, is passed over.
class SavedYearsHandler : public XmlHandler {
 public:
  std::set<int> years;

  void Start(std::string_view name, const XmlAttributes& attributes) override;
  void End(std::string_view name) override;
  void Text(std::string_view text) override;

 private:
  bool inDate_ = false;
  std::string text_;
};

}  // namespace himur::content
