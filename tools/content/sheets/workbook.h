// A spreadsheet in memory as the tool reads and writes it: sheets of rows of cells, each cell
// the UTF-8 text it shows, with rows and columns numbered as the spreadsheet shows them.
#pragma once

#include <string>
#include <vector>

namespace himur::content {

struct SheetCell {
  int column;           // 1 is A
  std::string text;     // UTF-8 as the cell shows it; never empty
  bool number = false;  // written as a number cell (a level), else as text
};

struct SheetRow {
  int number;                    // 1 is the first row
  std::vector<SheetCell> cells;  // by column; empty cells are left out
};

struct Sheet {
  std::string name;            // empty in CSV and TSV files, which hold one table
  std::vector<SheetRow> rows;  // by number; empty rows are left out
};

struct Workbook {
  std::vector<Sheet> sheets;
};

}  // namespace himur::content
