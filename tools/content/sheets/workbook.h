// A spreadsheet in memory as the tool reads and writes it: sheets of rows of cells, each cell
// the UTF-8 text it shows, with rows and columns numbered as the spreadsheet shows them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace himur::content {

// The text of a cell, held once however many cells show it (an XLSX shared string, a cell
// an ODS file repeats): copies share it.
class CellText {
 public:
  CellText() = default;
  CellText(std::string text)  // NOLINT: a cell is made from its text
      : text_(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
  CellText(const char* text) : CellText(std::string(text)) {}  // NOLINT

  const std::string& str() const { return text_ != nullptr ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }  // NOLINT
  operator std::string_view() const { return str(); }    // NOLINT
  size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }

  friend bool operator==(const CellText& a, std::string_view b) { return a.str() == b; }

 private:
  static const std::string& Empty() {
    static const std::string kEmpty;
    return kEmpty;
  }
  std::shared_ptr<const std::string> text_;
};

struct SheetCell {
  int column;           // 1 is A
  CellText text;        // UTF-8 as the cell shows it; never empty
  bool number = false;  // written as a number cell (a level), else as text
};

struct SheetRow {
  int number;                    // 1 is the first row
  std::vector<SheetCell> cells;  // by column; empty cells are left out
  int width = 0;                 // in a CSV or TSV file: the cells its line writes, empty ones too
};

struct Sheet {
  std::string name;            // empty in CSV and TSV files, which hold one table
  std::vector<SheetRow> rows;  // by number; empty rows are left out
  char separator = 0;          // in a CSV or TSV file: the character between its cells
};

struct Workbook {
  std::vector<Sheet> sheets;
};

}  // namespace himur::content
