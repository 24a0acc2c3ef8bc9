// The template's sheets: the explanation a row a paragraph, then the tables named and headed as
// the export writes them, each with an example row.
#include "sheets/quiz_template.h"

#include <string>
#include <vector>

#include "screen/screen_layout.h"
#include "sheets/sheet_columns.h"

namespace himur::content {
namespace {

// Builds the starter quiz workbook in memory: QuizTemplate joins a questions sheet and a remarks
// sheet, each a header row and one example row, and on request puts the sheet made by Explanation
// before them. Cells are placed by position, so a column's number is its place in the list given
// to HeaderRow, and TextRow needs its texts in that same order. Header words come from ColumnTitle
// and sheet names from shared constants, so a change to those reaches the template too.
SheetRow HeaderRow(std::initializer_list<SheetColumn> columns) {
  SheetRow row{1, {}};
  for (const SheetColumn column : columns) {
    row.cells.push_back({static_cast<int>(row.cells.size()) + 1, std::string(ColumnTitle(column))});
  }
  return row;
}

// Texts land in columns 1, 2, 3 and so on, so one left out of the middle moves the later ones
// under the wrong headers. The caller picks the row number because HeaderRow takes row 1.
SheetRow TextRow(int number, std::initializer_list<const char*> texts) {
  SheetRow row{number, {}};
  for (const char* text : texts) {
    row.cells.push_back({static_cast<int>(row.cells.size()) + 1, text});
  }
  return row;
}

// A count of 30 gives "(עד 30 תווים)". Callers pass the kLongest constants, so the limits in the
// explanation change with them.
std::string Characters(size_t count) {
  return "(עד " + std::to_string(count) + " תווים)";
}

// The explanation, a paragraph a row, in the order a teacher fills the sheets in.
Sheet Explanation() {
  // Neighbouring literals join before any + is applied, and a comma is what ends a paragraph:
  // losing one between two literals would merge two rows without a compile error.
  const std::vector<std::string> paragraphs = {
      "איך ממלאים את הקובץ",
      "בגיליון \"שאלות\" כל שורה היא שאלה אחת. את שורת הכותרות, השורה הראשונה, משאירים כמו "
      "שהיא. את שורת הדוגמה אפשר לשנות או למחוק.",
      "נושא: שם הנושא כפי שהשחקנים יראו אותו " + Characters(kLongestTitle) +
          ". תא ריק פירושו אותו נושא כמו בשורה שמעליו. גיליון בלי עמודת נושא הוא נושא אחד, "
          "שנקרא בשם הגיליון.",
      "רמה: 1 לשאלה קלה, 2 לבינונית ו-3 לקשה. שחקן שבוחר נושא ביחס 1:1 מקבל שאלה ברמה 1, "
      "ביחס 1:2 שאלה ברמה 2 וביחס 1:3 שאלה ברמה 3. שאלה בלי רמה (תא ריק, או גיליון בלי עמודת "
      "רמה) נשאלת בכל יחס, ואז היחס משלם על מזל ולא על קושי.",
      "שאלה: השאלה עצמה, בשורה אחת " + Characters(kLongestQuestion) + ".",
      "תשובה: התשובה הנכונה " + Characters(kLongestAnswer) + ".",
      "תשובה שגויה: לא חובה. תשובות שגויות שכותבים בשורה של שאלה שייכות לשאלה הזאת בלבד " +
          Characters(kLongestAnswer) +
          ". שורה בלי שאלה, עם תשובות שגויות בלבד, מוסיפה תשובות שגויות לנושא כולו.",
      "איך המשחק בוחר תשובות שגויות: לשאלה שיש לה שלוש תשובות שגויות משלה או יותר, המשחק "
      "מגריל שלוש מהן. לשאלה שיש לה פחות, המשחק משלים את החסר מתוך התשובות הנכונות של השאלות "
      "האחרות באותו נושא ומתוך התשובות השגויות הנוספות שלו.",
      "לכן בנושא שיש בו שאלות בלי שלוש תשובות שגויות משלהן, כל התשובות צריכות להיות מאותו סוג: "
      "כולן ערים, כולן שנים או כולן אנשים. אם בין בירות העולם תופיע גם השנה 1948, השחקנים יבינו "
      "מיד שהיא לא התשובה הנכונה.",
      "בכל נושא צריכה להיות לפחות שאלה אחת מכל רמה, ולפחות ארבע תשובות שונות, אלא אם לכל "
      "שאלה בו יש שלוש תשובות שגויות משלה. המשחק מציע בכל תור ארבעה נושאים; בחידון של פחות "
      "נושאים הוא מציע את כולם.",
      "אפשר לכתוב אותיות עבריות ולטיניות, ספרות, סימני פיסוק וסימני חשבון כמו ÷ ² ± ° ½ √ · π. "
      "סימן הכפל × מוצג במשחק כ-·. כל טקסט מוצג בשורה אחת.",
      "בגיליון \"הערות\" כותבים הערות קצרות שמופיעות אחרי כל תשובה " + Characters(kLongestRemark) +
          ": בעמודה \"נכון\" אחרי תשובה נכונה, בעמודה \"לא נכון\" אחרי טעות ובעמודה \"נגמר "
          "הזמן\" כשהזמן נגמר. עמודה ריקה מקבלת את ההערות של החבילה שמגיעה עם המשחק.",
      "את הגיליון הזה המשחק לא קורא. כשהקובץ מוכן, שומרים אותו ובונים ממנו את קובצי המשחק "
      "בפקודה himur-content build.",
  };
  Sheet sheet{std::string(kExplanationSheetName), {}};
  for (const auto& paragraph : paragraphs) {
    sheet.rows.push_back({static_cast<int>(sheet.rows.size()) + 1, {{1, paragraph}}});
  }
  return sheet;
}

}  // namespace

Workbook QuizTemplate(bool withExplanation) {
  using enum SheetColumn;
  // Seven headers meet seven example texts, and three meet three; a column added to a header needs
  // a text at the same place in its TextRow.
  Workbook workbook{{
      {std::string(kQuestionSheetName),
       {HeaderRow({kSubject, kLevel, kQuestion, kAnswer, kWrongAnswer, kWrongAnswer, kWrongAnswer}),
        TextRow(2, {"בירות העולם", "1", "מהי בירת צרפת?", "פריז", "ליון", "מרסיי", "ניס"})}},
      {std::string(kRemarkSheetName),
       {HeaderRow({kTrue, kFalse, kTime}), TextRow(2, {"כל הכבוד!", "לא נכון.", "נגמר הזמן."})}},
  }};
  // Row numbers count within a sheet, so putting the explanation first leaves the tables'
  // numbering as it was.
  if (withExplanation) workbook.sheets.insert(workbook.sheets.begin(), Explanation());
  return workbook;
}

}  // namespace himur::content
