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
      {"capitals.dat",
       "בירות העולם",
       {{1, "מהי בירת צרפת?", "פריז"},
        {1, "מהי בירת יפן?", "טוקיו"},
        {2, "מהי בירת קנדה?", "אוטווה"},
        {2, "מהי בירת טורקיה?", "אנקרה"},
        {3, "מהי בירת אוסטרליה?", "קנברה"},
        {3, "מהי בירת ניו זילנד?", "ולינגטון"}}},
      {"elements.dat",
       "יסודות כימיים",
       {{1, "איזה גז אנו שואפים לריאות כדי לחיות?", "חמצן"},
        {1, "מהו היסוד שממנו עשוי היהלום?", "פחמן"},
        {2, "מהו היסוד הכימי שסמלו Fe?", "ברזל"},
        {2, "איזו מתכת היא נוזל בטמפרטורת החדר?", "כספית"},
        {3, "מהו היסוד הכימי שסמלו Na?", "נתרן"},
        {3, "מהו היסוד הכימי שסמלו K?", "אשלגן"}}},
      {"people.dat",
       "אישים בתולדות ישראל",
       {{1, "מי היה ראש הממשלה הראשון של ישראל?", "דוד בן-גוריון"},
        {1, "מי היה הנשיא הראשון של מדינת ישראל?", "חיים ויצמן"},
        {2, "מי הייתה האישה הראשונה שכיהנה כראש ממשלת ישראל?", "גולדה מאיר"},
        {2, "מי היה ראש הממשלה שחתם על הסכם השלום עם מצרים?", "מנחם בגין"},
        {3, "מי היה הנשיא השני של מדינת ישראל?", "יצחק בן-צבי"},
        {3, "מי היה ראש הממשלה השני של ישראל?", "משה שרת"}}},
      {"math.dat",
       "חשבון",
       {{1, "כמה הם 7 כפול 8?", "56"},
        {1, "כמה צלעות יש למשולש?", "3"},
        {2, "מהו השורש הריבועי של 144?", "12"},
        {2, "מהו סכום הזוויות במשולש, במעלות?", "180"},
        {3, "מהו המספר הראשוני הקטן ביותר שגדול מ-100?", "101"},
        {3, "כמה אלכסונים יש למחומש?", "5"}}},
      {"sport.dat",
       "ענפי ספורט",
       {{1, "באיזה ענף משחקים במחבט ובכדור נוצה?", "בדמינטון"},
        {1, "באיזה ענף ספורט קולעים כדור לטבעת שתלויה בה רשת?", "כדורסל"},
        {2, "באיזה ענף ספורט מתחרים במרוץ טור דה פראנס?", "רכיבה על אופניים"},
        {2, "באיזה ענף ספורט מתחרים על מקבילים ועל טבעות?", "התעמלות מכשירים"},
        {3, "באיזה ענף ספורט זכה גל פרידמן במדליית זהב אולימפית?", "גלישת רוח"},
        {3, "באיזה ענף ספורט נערך הטורניר רולאן גארוס?", "טניס"}}},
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
