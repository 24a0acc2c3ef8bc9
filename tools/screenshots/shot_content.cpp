// The screenshots' content: our own questions and remarks, as tables written out as .dat files.
#include "shot_content.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace himur::screenshots {

namespace {

struct Question {
  int level;
  std::string_view question;
  std::string_view answer;
};

struct Subject {
  std::string_view file;
  std::string_view title;
  std::vector<Question> questions;
};

const std::vector<Subject>& Subjects() {
  static const std::vector<Subject> subjects = {
      {"geo.dat",
       "גאוגרפיה",
       {{1, "מהי בירת צרפת?", "פריז"},
        {1, "באיזו יבשת נמצאת מצרים?", "אפריקה"},
        {2, "מהי בירת קנדה?", "אוטווה"},
        {2, "מהו הנהר הארוך ביותר באירופה?", "הוולגה"},
        {3, "מהי בירת אוסטרליה?", "קנברה"},
        {3, "מהי המדינה הגדולה ביותר בשטחה בדרום אמריקה?", "ברזיל"}}},
      {"science.dat",
       "מדע",
       {{1, "כמה רגליים יש לעכביש?", "8"},
        {1, "מהו הכוכב הקרוב ביותר לכדור הארץ?", "השמש"},
        {2, "באיזו טמפרטורה רותחים מים בגובה פני הים?", "100 מעלות"},
        {2, "איזה גז קולטים הצמחים בתהליך הפוטוסינתזה?", "פחמן דו-חמצני"},
        {3, "מהו היסוד הכימי שסמלו Fe?", "ברזל"},
        {3, "כמה עצמות יש בגוף של אדם בוגר?", "206"}}},
      {"history.dat",
       "היסטוריה",
       {{1, "מי היה ראש הממשלה הראשון של ישראל?", "דוד בן-גוריון"},
        {1, "באיזו שנה הוכרזה מדינת ישראל?", "1948"},
        {2, "באיזו עיר התכנס הקונגרס הציוני הראשון?", "באזל"},
        {2, "מי היה הנשיא הראשון של מדינת ישראל?", "חיים ויצמן"},
        {3, "באיזו שנה נפלה חומת ברלין?", "1989"},
        {3, "מי הייתה האישה הראשונה שכיהנה כראש ממשלת ישראל?", "גולדה מאיר"}}},
      {"math.dat",
       "חשבון",
       {{1, "כמה הם 7 כפול 8?", "56"},
        {1, "כמה צלעות יש למשולש?", "3"},
        {2, "מהו השורש הריבועי של 144?", "12"},
        {2, "מהו סכום הזוויות במשולש, במעלות?", "180"},
        {3, "מהו המספר הראשוני הקטן ביותר שגדול מ-100?", "101"},
        {3, "כמה אלכסונים יש למחומש?", "5"}}},
      {"sport.dat",
       "ספורט",
       {{1, "כמה שחקנים יש לקבוצת כדורגל על המגרש?", "11"},
        {1, "באיזה ענף משחקים במחבט ובכדור נוצה?", "בדמינטון"},
        {2, "כל כמה שנים נערכים המשחקים האולימפיים?", "ארבע"},
        {2, "כמה נקודות שווה קליעה מחוץ לקשת בכדורסל?", "שלוש"},
        {3, "באיזו עיר נערכו המשחקים האולימפיים המודרניים הראשונים?", "אתונה"},
        {3, "כמה שחקנים יש לקבוצת כדורעף על המגרש?", "שש"}}},
  };
  return subjects;
}

const std::vector<std::string_view> kRightRemarks = {"כל הכבוד!", "תשובה נכונה!", "יפה מאוד!"};
const std::vector<std::string_view> kWrongRemarks = {"לא נכון, אולי בפעם הבאה.", "טעות!",
                                                     "חבל, זו לא התשובה."};
const std::vector<std::string_view> kTimeRemarks = {"הזמן עבר!", "אוי, נגמר הזמן.",
                                                    "צריך לענות מהר יותר."};

std::string Cp862Bytes(std::string_view utf8) {
  std::string bytes;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      bytes += static_cast<char>(byte);
      continue;
    }
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (byte != 0xD7 || next < 0x90 || next > 0xAA) {
      throw std::invalid_argument("not a Hebrew letter in: " + std::string(utf8));
    }
    bytes += static_cast<char>(0x80 + (next - 0x90));
    ++i;
  }
  return bytes;
}

bool KeepsItsOrder(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

char Mirrored(char c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    default:
      return c;
  }
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) out << line << "\r\n";
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void WriteMessages(const std::filesystem::path& file, const std::vector<std::string_view>& texts) {
  std::vector<std::string> lines = {std::to_string(texts.size())};
  for (const auto text : texts) lines.push_back(VisualCp862(text));
  WriteLines(file, lines);
}

}  // namespace

std::string VisualCp862(std::string_view utf8) {
  std::string text = Cp862Bytes(utf8);
  std::reverse(text.begin(), text.end());
  for (size_t i = 0; i < text.size();) {
    size_t end = i;
    while (end < text.size() && KeepsItsOrder(text[end])) ++end;
    if (end == i) {
      text[i] = Mirrored(text[i]);
      ++i;
    } else {
      std::reverse(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end));
      i = end;
    }
  }
  return text;
}

void WriteShotContent(const std::filesystem::path& folder) {
  std::vector<std::string> index = {std::to_string(Subjects().size())};
  for (const Subject& subject : Subjects()) {
    index.emplace_back(subject.file);
    index.push_back(VisualCp862(subject.title));
    std::vector<std::string> lines = {std::to_string(subject.questions.size())};
    for (const Question& q : subject.questions) {
      lines.push_back(std::to_string(q.level));
      lines.push_back(VisualCp862(q.question));
      lines.push_back(VisualCp862(q.answer));
    }
    WriteLines(folder / subject.file, lines);
  }
  WriteLines(folder / "subject.dat", index);
  WriteMessages(folder / "true.dat", kRightRemarks);
  WriteMessages(folder / "false.dat", kWrongRemarks);
  WriteMessages(folder / "time.dat", kTimeRemarks);
}

}  // namespace himur::screenshots
