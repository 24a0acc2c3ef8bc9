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
          ". תא ריק פירושו אותו נושא כמו בשורה שמעליו. גיליון בלי עמודת נושא הוא נושא אחד, "
          "שנקרא בשם הגיליון.",
      "רמה: 1 לשאלה קלה, 2 לבינונית ו-3 לקשה. שחקן שבוחר נושא ביחס 1:1 מקבל שאלה ברמה 1, "
      "ביחס 1:2 שאלה ברמה 2 וביחס 1:3 שאלה ברמה 3. שאלה בלי רמה (תא ריק, או גיליון בלי עמודת "
      "רמה) נשאלת בכל יחס, ואז היחס משלם על מזל ולא על קושי.",
      "שאלה: השאלה עצמה, בשורה אחת " + Characters(kLongestQuestion, he) + ".",
      "תשובה: התשובה הנכונה " + Characters(kLongestAnswer, he) + ".",
      "תשובה שגויה: לא חובה. תשובות שגויות שכותבים בשורה של שאלה שייכות לשאלה הזאת בלבד " +
          Characters(kLongestAnswer, he) +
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
          ". An empty cell means the same topic as in the row above. A sheet without a subject "
          "column is one topic, named after the sheet.",
      "level: 1 for an easy question, 2 for a middling one and 3 for a hard one. A player who "
      "chooses a topic at odds of 1:1 gets a question of level 1, at 1:2 one of level 2 and at "
      "1:3 one of level 3. A question without a level (an empty cell, or a sheet without a level "
      "column) is asked at every odds, and then the odds pay for luck, not for difficulty.",
      "question: the question itself, on one line " + Characters(kLongestQuestion, en) + ".",
      "answer: the right answer " + Characters(kLongestAnswer, en) + ".",
      "wrong answer: optional. Wrong answers written on a question's row belong to that question "
      "alone " +
          Characters(kLongestAnswer, en) +
          ". A row without a question, with wrong answers only, adds wrong answers to the whole "
          "topic.",
      "How the game chooses wrong answers: for a question with three or more wrong answers of its "
      "own, the game draws three of them. For a question with fewer, the game fills in the rest "
      "from the right answers of the other questions of the same topic and from the topic's extra "
      "wrong answers.",
      "So in a topic with questions that lack three wrong answers of their own, all the answers "
      "should be of one kind: all cities, all years or all people. If the year 1948 stood among "
      "the world's capitals, the players would see at once that it is not the right answer.",
      "Each topic needs at least one question of each level, and at least four different "
      "answers unless every question in it has three wrong answers of its own. The game offers "
      "four topics a turn; in a quiz of fewer topics it offers them all.",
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
       {HeaderRow({kSubject, kLevel, kQuestion, kAnswer, kWrongAnswer, kWrongAnswer, kWrongAnswer},
                  language),
        hebrew ? TextRow(2, {"בירות העולם", "1", "מהי בירת צרפת?", "פריז", "ליון", "מרסיי", "ניס"})
               : TextRow(2, {"World capitals", "1", "What is the capital of France?", "Paris",
                             "Lyon", "Marseille", "Nice"})}},
      {std::string(hebrew ? kRemarkSheetName : kEnglishRemarkSheetName),
       {HeaderRow({kTrue, kFalse, kTime}, language),
        hebrew ? TextRow(2, {"כל הכבוד!", "לא נכון.", "נגמר הזמן."})
               : TextRow(2, {"Well done!", "Not right.", "Time is up."})}},
  }};
  if (withExplanation) workbook.sheets.insert(workbook.sheets.begin(), Explanation(language));
  return workbook;
}

}  // namespace himur::content
