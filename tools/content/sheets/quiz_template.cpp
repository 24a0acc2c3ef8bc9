// The template's sheets: the explanation a row a paragraph, then the tables named and headed as
// the export writes them (in English, by their English names), each with an example row.
#include "sheets/quiz_template.h"

#include <string>
#include <vector>

#include "screen/screen_layout.h"
#include "sheets/sheet_columns.h"

namespace himur::content {
namespace {

// The header row of `columns`, named in `language`.
SheetRow HeaderRow(std::initializer_list<SheetColumn> columns, Language language) {
  SheetRow row{1, {}};
  for (const SheetColumn column : columns) {
    const std::string_view title =
        language == Language::kHebrew ? ColumnTitle(column) : ColumnTitleLike(column, "a");
    row.cells.push_back({static_cast<int>(row.cells.size()) + 1, std::string(title)});
  }
  return row;
}

SheetRow TextRow(int number, std::initializer_list<const char*> texts) {
  SheetRow row{number, {}};
  for (const char* text : texts) {
    row.cells.push_back({static_cast<int>(row.cells.size()) + 1, text});
  }
  return row;
}

std::string Characters(size_t count, Language language) {
  return language == Language::kHebrew ? "(עד " + std::to_string(count) + " תווים)"
                                       : "(up to " + std::to_string(count) + " characters)";
}

// The explanation in Hebrew, a paragraph a row, in the order a teacher fills the sheets in.
std::vector<std::string> HebrewParagraphs() {
  const Language he = Language::kHebrew;
  return {
      "איך ממלאים את הקובץ",
      "בגיליון \"שאלות\" כל שורה היא שאלה אחת. את שורת הכותרות, השורה הראשונה, משאירים כמו "
      "שהיא. את שורת הדוגמה אפשר לשנות או למחוק.",
      "נושא: שם הנושא כפי שהשחקנים יראו אותו " + Characters(kLongestTitle, he) +
          ". תא ריק פירושו אותו נושא כמו בשורה שמעליו.",
      "רמה: 1 לשאלה קלה, 2 לבינונית ו-3 לקשה. שחקן שבוחר נושא ביחס 1:1 מקבל שאלה ברמה 1, "
      "ביחס 1:2 שאלה ברמה 2 וביחס 1:3 שאלה ברמה 3.",
      "שאלה: השאלה עצמה, בשורה אחת " + Characters(kLongestQuestion, he) + ".",
      "תשובה: התשובה הנכונה " + Characters(kLongestAnswer, he) + ".",
      "תשובה שגויה: לא חובה. תשובה שגויה נוספת לנושא כולו, ולא רק לשאלה שבאותה שורה.",
      "איך המשחק בוחר תשובות שגויות: בכל פעם שנשאלת שאלה, המשחק מגריל לה שלוש תשובות שגויות "
      "מתוך התשובות של השאלות האחרות באותו נושא ומתוך התשובות השגויות הנוספות שלו. אין דרך לקבוע "
      "לשאלה תשובות שגויות משלה.",
      "לכן כל התשובות בנושא אחד צריכות להיות מאותו סוג: כולן ערים, כולן שנים או כולן אנשים. אם "
      "בין בירות העולם תופיע גם השנה 1948, השחקנים יבינו מיד שהיא לא התשובה הנכונה.",
      "בכל נושא צריכות להיות לפחות ארבע תשובות שונות ולפחות שאלה אחת מכל רמה, ובקובץ כולו "
      "לפחות ארבעה נושאים.",
      "אפשר לכתוב אותיות עבריות ולטיניות, ספרות, סימני פיסוק וסימני חשבון כמו ÷ ² ± ° ½ √ · π. "
      "סימן הכפל × מוצג במשחק כ-·. כל טקסט מוצג בשורה אחת.",
      "שבר או יחס, כמו 3/4 או 1:3, כדאי להקליד בעמודה שמעוצבת כטקסט, כי אחרת הגיליון הופך אותם "
      "לתאריך או לשעה.",
      "בגיליון \"הערות\" כותבים הערות קצרות שמופיעות אחרי כל תשובה " +
          Characters(kLongestRemark, he) +
          ": בעמודה \"נכון\" אחרי תשובה נכונה, בעמודה \"לא נכון\" אחרי טעות ובעמודה \"נגמר "
          "הזמן\" כשהזמן נגמר. עמודה ריקה מקבלת את ההערות של חידון הדוגמה שמגיע עם המשחק.",
      "את הגיליון הזה המשחק לא קורא. כשהקובץ מוכן, שומרים אותו, פותחים את דף המשחק בדפדפן, "
      "לוחצים על \"חידון משלכם\" ובוחרים את הקובץ. הדף בודק את החידון, מראה מה מצא ומתחיל בו "
      "את המשחק; שם אפשר גם לראות את כל המסכים ולשמור קובץ לכיתה.",
      "דרך אחרת, בשורת הפקודה: himur-content build והשם של הקובץ הזה.",
  };
}

// The same in English.
std::vector<std::string> EnglishParagraphs() {
  const Language en = Language::kEnglish;
  return {
      "How to fill in this file",
      "On the sheet \"Questions\" each row is one question. Leave the row of headers, the first "
      "row, as it is. The example row may be changed or deleted.",
      "subject: the topic's name as the players see it " + Characters(kLongestTitle, en) +
          ". An empty cell means the same topic as in the row above.",
      "level: 1 for an easy question, 2 for a middling one and 3 for a hard one. A player who "
      "chooses a topic at odds of 1:1 gets a question of level 1, at 1:2 one of level 2 and at "
      "1:3 one of level 3.",
      "question: the question itself, on one line " + Characters(kLongestQuestion, en) + ".",
      "answer: the right answer " + Characters(kLongestAnswer, en) + ".",
      "wrong answer: optional. One more wrong answer for the whole topic, not only for the "
      "question of its row.",
      "How the game chooses wrong answers: each time a question is asked, the game draws its "
      "three wrong answers from the answers of the other questions of the same topic and from "
      "the topic's extra wrong answers. A question cannot be given wrong answers of its own.",
      "So all the answers of one topic should be of one kind: all cities, all years or all "
      "people. If the year 1948 stood among the world's capitals, the players would see at once "
      "that it is not the right answer.",
      "Each topic needs at least four different answers and at least one question of each level, "
      "and the file as a whole at least four topics.",
      "You may write Hebrew and Latin letters, digits, punctuation and signs of arithmetic such "
      "as ÷ ² ± ° ½ √ · π. The multiplication sign × shows in the game as ·. Each text shows on "
      "one line.",
      "Type a fraction or a ratio, such as 3/4 or 1:3, into a column formatted as text: "
      "otherwise the spreadsheet turns it into a date or a time.",
      "On the sheet \"Remarks\" write the short remarks shown after each answer " +
          Characters(kLongestRemark, en) +
          ": in the column \"true\" after a right answer, in \"false\" after a wrong one and in "
          "\"time\" when the time runs out. An empty column gets the remarks of the sample quiz "
          "that comes with the game.",
      "The game does not read this sheet. When the file is ready, save it, open the game's page "
      "in a browser, click \"Your own quiz\" and choose the file. The page checks the quiz, "
      "shows what it found and starts the game on it; there you can also see every screen and "
      "save a file for the class.",
      "The other way, on the command line: himur-content build and the name of this file.",
  };
}

Sheet Explanation(Language language) {
  const bool hebrew = language == Language::kHebrew;
  Sheet sheet{std::string(hebrew ? kExplanationSheetName : kEnglishExplanationSheetName), {}};
  for (const auto& paragraph : hebrew ? HebrewParagraphs() : EnglishParagraphs()) {
    sheet.rows.push_back({static_cast<int>(sheet.rows.size()) + 1, {{1, paragraph}}});
  }
  return sheet;
}

}  // namespace

Workbook QuizTemplate(bool withExplanation, Language language) {
  using enum SheetColumn;
  const bool hebrew = language == Language::kHebrew;
  Workbook workbook{{
      {std::string(hebrew ? kQuestionSheetName : kEnglishQuestionSheetName),
       {HeaderRow({kSubject, kLevel, kQuestion, kAnswer, kWrongAnswer, kWrongAnswer}, language),
        hebrew ? TextRow(2, {"בירות העולם", "1", "מהי בירת צרפת?", "פריז", "ליון", "מרסיי"})
               : TextRow(2, {"World capitals", "1", "What is the capital of France?", "Paris",
                             "Lyon", "Marseille"})}},
      {std::string(hebrew ? kRemarkSheetName : kEnglishRemarkSheetName),
       {HeaderRow({kTrue, kFalse, kTime}, language),
        hebrew ? TextRow(2, {"כל הכבוד!", "לא נכון.", "נגמר הזמן."})
               : TextRow(2, {"Well done!", "Not right.", "Time is up."})}},
  }};
  if (withExplanation) workbook.sheets.insert(workbook.sheets.begin(), Explanation(language));
  return workbook;
}

}  // namespace himur::content
