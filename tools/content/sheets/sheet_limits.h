// The bounds every spreadsheet reader keeps before it allocates, so that no file, however it
// is made, takes more than a fraction of a second and a few tens of megabytes: each follows
// from what the game reads. A file that breaks one is refused with one error that names it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "content/content_folder.h"
#include "rules/content_pack.h"
#include "visual/source_encoding.h"

namespace himur::content {

struct SheetLimits {
  // A member of a zip (an XML part), declared and inflated: the largest file the game reads.
  uint64_t memberBytes;
  // All the members read from one archive, inflated, and the archive file itself: room for
  // one member at the limit and the small parts around it, while entries that share one
  // deflated stream cannot multiply it.
  uint64_t archiveBytes;
  // The entries of a zip's directory: all a zip counts without ZIP64, far more than a
  // workbook's parts (a part a sheet) or a pack's files (32767 question files and four more).
  uint64_t entries;
  // Sheets: one subject a sheet, and the game counts 32767 subjects at most.
  size_t sheets;
  // The last row and column of Excel and LibreOffice Calc (column XFD); a cell beyond them
  // is refused, while counters of empty rows and cells saturate there.
  int64_t rows;
  int64_t columns;
  // Cells with text in one workbook: a question file at the game's largest count (32767)
  // with a subject, a level, a question, an answer and four wrong answers on every row.
  size_t cells;
  // Merged areas of one sheet: each covers at least one more cell with text, so no more than
  // the cells a workbook may hold.
  size_t mergedAreas;
  // Cell formats and number formats of a workbook, each kind (Excel's own most is 64,000
  // cell formats); those beyond are read as General.
  size_t cellFormats;
  // One number format code (Excel's own most is 255 characters); a longer one is one the
  // reader cannot show.
  size_t formatCodeBytes;
  // The conditions (style:map) of one ODS data style, and of all its data styles together: a
  // code has four sections at most, so a spreadsheet writes three conditions to a style; those
  // beyond are passed over, so that no cell tests more than a few.
  size_t conditionsPerStyle;
  size_t conditions;
  // The text of one cell: the longest line of a source file.
  size_t cellBytes;
  // The text of all cells together, a shared or repeated text counted in every cell that
  // shows it: the largest file the game reads.
  uint64_t textBytes;
  // Shared strings of an XLSX file: no more than the cells that could show them.
  size_t sharedStrings;
  // Elements inside each other: neither format nests more than a few dozen.
  int depth;
  // The parts of the name of a zip's entry, its folders and its file: a quiz lies a few
  // folders deep in a zip; an entry deeper is passed over, as the file systems the page and
  // the tool write to take time in proportion to a path's depth for every name they look up.
  size_t entryParts;
  // One tag, comment or other piece of markup, which the XML parser holds whole: far beyond
  // any cell's text written out as an attribute.
  size_t markupBytes;
};

inline constexpr SheetLimits kSheetLimits = {
    .memberBytes = kMaxContentFileBytes,
    .archiveBytes = 2 * uint64_t{kMaxContentFileBytes},
    .entries = 65535,
    .sheets = static_cast<size_t>(kMaxCount),
    .rows = int64_t{1} << 20,
    .columns = 16384,
    .cells = 8 * (static_cast<size_t>(kMaxCount) + 1),
    .mergedAreas = 8 * (static_cast<size_t>(kMaxCount) + 1),
    .cellFormats = 65536,
    .formatCodeBytes = 255,
    .conditionsPerStyle = 4,
    .conditions = 65536,
    .cellBytes = kLongestSourceLine,
    .textBytes = kMaxContentFileBytes,
    .sharedStrings = 8 * (static_cast<size_t>(kMaxCount) + 1),
    .depth = 64,
    .entryParts = 16,
    .markupBytes = size_t{1} << 20,
};

// The last row that may hold the header of a sheet's first table, below a title and the
// instructions that other apps' templates put above it.
inline constexpr int kLastHeaderRow = 10;

}  // namespace himur::content
