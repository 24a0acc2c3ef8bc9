// The settings table of a quiz spreadsheet: found by its header row (setting/הגדרה and
// value/ערך, with a column of explanations beside them), one setting a row.
#pragma once

#include <optional>
#include <string_view>

#include "content/quiz_settings.h"
#include "messages/diagnostics.h"
#include "rules/quiz_settings_entries.h"
#include "sheets/workbook.h"

namespace himur::content {

inline constexpr std::string_view kSettingsSheetName = "הגדרות";
inline constexpr std::string_view kEnglishSettingsSheetName = "Settings";

// The columns a settings header row names.
struct SettingsColumns {
  int name = 0;
  int value = 0;
};

// The columns of `row` when it is a settings header: a name column and a value column, and
// nothing else but an explanation column.
std::optional<SettingsColumns> SettingsHeader(const SheetRow& row);

// One row of a settings table read into `reader`, its cells' places in `file` and `sheet`;
// a row without a name is passed over.
void ReadSettingsRow(const SheetRow& row, const SettingsColumns& columns, const std::string& file,
                     const std::string& sheet, QuizSettingsReader& reader);

// The sheet "הגדרות" ("Settings" in English): the header, then every setting with its value
// and the values allowed, in `language` as the other sheets are.
Sheet SettingsSheet(const QuizSettings& settings, Language language = Language::kHebrew);

}  // namespace himur::content
