// Every pass of the game, done once line by line per record and once from the readers, so
// that any difference in what a pick would see is named.
#include "reader_agreement.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

#include "content/content_files.h"
#include "content/message_file.h"
#include "content/own_answer_file.h"
#include "content/question_file.h"
#include "content/subject_index.h"
#include "line_reader.h"
#include "platform/program_stop.h"
#include "platform/silent_platform.h"

namespace himur::testing {
namespace {

constexpr const char* kName = "f.dat";

// One value a pass reads: a text with its line, or a number.
struct Value {
  std::string text;
  int32_t line = 0;
  bool operator==(const Value&) const = default;
};

struct Reading {
  std::vector<Value> values;
  std::string stop;  // the stop's standard-error line, empty when none
  bool operator==(const Reading&) const = default;
};

std::string Show(const Reading& reading) {
  std::ostringstream out;
  for (const Value& v : reading.values) out << "[" << v.text << "@" << v.line << "]";
  if (!reading.stop.empty()) out << " stop: " << reading.stop;
  return out.str();
}

Reading ReadLines(const std::string& bytes, const std::function<void(LineReader&, Reading&)>& f) {
  SilentPlatform platform;
  LineReader lines(platform, ".");
  lines.OpenBytes(kName, bytes);
  Reading reading;
  try {
    f(lines, reading);
  } catch (const ProgramStop& stop) {
    reading.values.clear();
    reading.stop = stop.standardError;
  }
  return reading;
}

Value TextOf(LineReader& lines) {
  const int32_t line = lines.CurrentLine();
  return {lines.ReadTextLine().str(), line};
}

Value TextOf(const ContentFile& file, const TextSpan& span) {
  return {std::string(file.Text(span)), span.line};
}

std::string Stopped(const ContentError& error) {
  return error.Describe() + "\n";
}

struct Pass {
  const char* name;
  bool countFirst;                                    // line 1 read as the count, or passed
  std::function<void(LineReader&, Reading&)> record;  // one record line by line
  std::function<Reading(int r)> fromReader;
};

constexpr const char* kNamesNoQuestion = "names no question";

// wrong.dat's records 1..r line by line: the file name, the question's number, the answer; a
// record without a name or with a number below 1 ends the reading.
Reading OwnAnswersByLines(const std::string& bytes, int r) {
  return ReadLines(bytes, [&](LineReader& l, Reading& o) {
    l.ReadNumberLine();
    for (int k = 1; k <= r; ++k) {
      const Value name = TextOf(l);
      const int16_t question = l.ReadNumberLine();
      const Value answer = TextOf(l);
      if (name.text.empty() || question < 1) {
        o.values.clear();
        o.stop = kNamesNoQuestion;
        return;
      }
      o.values.insert(o.values.end(), {name, {std::to_string(question), 0}, answer});
    }
  });
}

// The same from the reader: its records up to r, or its failure where they stop before r.
Reading OwnAnswersFromReader(const OwnAnswerFile& file, int r) {
  const auto& records = file.Records();
  if (r > static_cast<int>(records.size())) {
    const ContentError& failure = *file.Failure();
    return {{}, failure.code == kContentLimitCode ? kNamesNoQuestion : Stopped(failure)};
  }
  Reading reading;
  for (int k = 0; k < r; ++k) {
    const OwnAnswerRecord& record = records[static_cast<size_t>(k)];
    reading.values.insert(reading.values.end(), {TextOf(file, record.fileName),
                                                 {std::to_string(record.question), 0},
                                                 TextOf(file, record.answer)});
  }
  return reading;
}

// wrong.dat is read whole, records 1..count, to find a question's own answers.
std::string OwnAnswersDisagreement(const std::string& bytes, int mostRecords) {
  const OwnAnswerFile own(kName, bytes);
  const int records = std::min<int>(own.Count(), mostRecords);
  for (int r = 1; r <= records; ++r) {
    const Reading lines = OwnAnswersByLines(bytes, r);
    const Reading reader = OwnAnswersFromReader(own, r);
    if (!(lines == reader)) {
      return "own answers, record " + std::to_string(r) + ": lines " + Show(lines) + ", reader " +
             Show(reader);
    }
    if (!lines.stop.empty()) break;
  }
  return {};
}

}  // namespace

std::string ReadersDisagreement(std::string_view view, int mostRecords) {
  const std::string bytes(view);
  const SubjectIndex subjects(kName, bytes);
  const QuestionFile questions(kName, bytes);
  const MessageFile messages(kName, bytes);
  // The count line fails alike for every kind; a pass that reads it stops there.
  if (subjects.CountError()) {
    const Reading count = ReadLines(bytes, [](LineReader& l, Reading&) { l.ReadNumberLine(); });
    if (count.stop != Stopped(*subjects.CountError())) {
      return "count line: lines " + Show(count) + ", reader " + subjects.CountError()->Describe();
    }
    return {};
  }
  const auto subjectLines = [](LineReader& l, Reading& o) { o.values = {TextOf(l), TextOf(l)}; };
  const auto subjectRecord = [&](const std::vector<SubjectRecord>& pass, int r) {
    const SubjectRecord& s = pass[static_cast<size_t>(r - 1)];
    return Reading{{TextOf(subjects, s.fileName), TextOf(subjects, s.title)}, ""};
  };
  const Pass passes[] = {
      {"first subject draw", true, subjectLines,
       [&](int r) { return subjectRecord(subjects.FirstDraw(), r); }},
      {"later subject draws", false, subjectLines,
       [&](int r) { return subjectRecord(subjects.LaterDraws(), r); }},
      {"question pass", true,
       [](LineReader& l, Reading& o) {
         const int16_t level = l.ReadNumberLine();
         o.values = {{std::to_string(level), 0}, TextOf(l), TextOf(l)};
       },
       [&](int r) {
         const auto& q = questions.Questions();
         if (r > static_cast<int>(q.size()))
           return Reading{{}, Stopped(*questions.QuestionFailure())};
         const QuestionRecord& record = q[static_cast<size_t>(r - 1)];
         return Reading{{{std::to_string(record.level), 0},
                         TextOf(questions, record.question),
                         TextOf(questions, record.answer)},
                        ""};
       }},
      {"wrong-answer pass", false,
       [](LineReader& l, Reading& o) {
         l.SkipLine();
         l.SkipLine();
         o.values = {TextOf(l)};
       },
       [&](int r) {
         return Reading{
             {TextOf(questions, questions.WrongAnswers()[static_cast<size_t>(r - 1)].answer)}, ""};
       }},
      {"remark pick", true, [](LineReader& l, Reading& o) { o.values = {TextOf(l)}; },
       [&](int r) {
         return Reading{{TextOf(messages, messages.Messages()[static_cast<size_t>(r - 1)])}, ""};
       }},
  };
  const int records = std::min(subjects.PickRange(), mostRecords);
  for (const Pass& pass : passes) {
    for (int r = 1; r <= records; ++r) {
      const Reading lines = ReadLines(bytes, [&](LineReader& l, Reading& o) {
        if (pass.countFirst) {
          l.ReadNumberLine();
        } else {
          l.SkipLine();
        }
        for (int k = 1; k <= r; ++k) pass.record(l, o);
      });
      const Reading reader = pass.fromReader(r);
      if (!(lines == reader)) {
        return std::string(pass.name) + ", record " + std::to_string(r) + ": lines " + Show(lines) +
               ", reader " + Show(reader);
      }
    }
  }
  return OwnAnswersDisagreement(bytes, mostRecords);
}

}  // namespace himur::testing
