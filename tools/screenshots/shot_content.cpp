// The screenshots' content: our own questions and remarks, as tables made into a pack by the
// authoring tool's own text conversion and written by its .dat writer.
#include "shot_content.h"

#include <stdexcept>
#include <vector>

#include "content/message_file.h"
#include "dat/dat_files.h"
#include "messages/diagnostics.h"
#include "rules/content_pack.h"
#include "visual/visual_text.h"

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

using content::ContentPack;
using content::PackText;

PackText Text(std::string_view utf8) {
  return {VisualCp862(utf8), {}};
}

content::PackMessageFile Remarks(const char* name, const std::vector<std::string_view>& texts) {
  content::PackMessageFile file{name, {}, {}};
  for (const auto text : texts) file.messages.push_back(Text(text));
  return file;
}

ContentPack ShotPack() {
  ContentPack pack;
  for (const Subject& subject : Subjects()) {
    pack.subjects.push_back({{std::string(subject.file), {}}, Text(subject.title)});
    content::PackQuestionFile file{std::string(subject.file), {}, {}};
    for (const Question& q : subject.questions) {
      file.questions.push_back({static_cast<int16_t>(q.level), Text(q.question), Text(q.answer)});
    }
    pack.questionFiles.push_back(std::move(file));
  }
  pack.messageFiles = {Remarks(kRightRemarksName, kRightRemarks),
                       Remarks(kWrongRemarksName, kWrongRemarks),
                       Remarks(kTimeRemarksName, kTimeRemarks)};
  return pack;
}

}  // namespace

std::string VisualCp862(std::string_view utf8) {
  content::VisualLine line = content::ToVisualCp862(utf8);
  if (line.problem) throw std::invalid_argument(*line.problem + ": " + std::string(utf8));
  return std::move(line.bytes);
}

void WriteShotContent(const std::filesystem::path& folder) {
  content::Diagnostics diagnostics;
  content::WriteDatFiles(ShotPack(), folder, folder, diagnostics);
  if (diagnostics.ErrorCount() > 0) {
    throw std::runtime_error(diagnostics.All().front().place.file + ": " +
                             diagnostics.All().front().message);
  }
}

}  // namespace himur::screenshots
