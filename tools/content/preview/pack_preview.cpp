// Each screen is drawn as the game's turn draws it (the frame, the subject offer, the question
// screen, the remark) from records the preview chooses: record r of a file is its pack entry
// r - 1. A first pass counts the screens without drawing them, so that a pack of more than a
// preview shows is sampled evenly.
#include "preview/pack_preview.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "content/content_files.h"
#include "messages/message.h"
#include "preview/preview_platform.h"
#include "preview/screen_names.h"
#include "screen/frame.h"
#include "text/cp862.h"
#include "turn/question_answers.h"
#include "turn/turn_screens.h"

namespace himur::content {
namespace {

constexpr HebrewText kPlayerNames[] = {Cp862("הנד"), Cp862("באוי")};  // visual order
constexpr int32_t kBalance = 1000;

std::string Numbered(const std::string& stem, size_t number) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "-%03zu", number);
  return stem + digits;
}

// The seed of a question's wrong answers: its file's name and its place in the file (FNV-1a),
// so that the same pack always previews the same draws.
uint32_t SeedOf(std::string_view name, size_t j) {
  uint32_t hash = 2166136261u;
  for (const char c : std::string(name) + "#" + std::to_string(j)) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

class Previewer {
 public:
  // Draws every `every`-th screen, or none when `every` is 0 (counting them only).
  Previewer(const ContentPack& pack, const std::filesystem::path& folder, const TakeScreen& take,
            size_t every)
      : pack_(pack), names_(pack), content_(platform_, folder), take_(take), every_(every) {
    platform_.InitGraph();
    // Read as the game reads it, so that an index the game cannot open stops the preview.
    content_.OpenSubjectIndex();
  }

  void All() {
    Offers();
    Questions();
    Remarks();
  }

  // The screens met so far, drawn or not.
  size_t Met() const { return met_; }

 private:
  // Whether the next screen is drawn.
  bool Drawn() {
    const bool drawn = every_ != 0 && met_ % every_ == 0;
    ++met_;
    return drawn;
  }

  void Offers() {
    for (size_t first = 0; first < pack_.subjects.size(); first += kOfferedSubjects) {
      if (!Drawn()) continue;
      const std::vector<size_t> rows = OfferRows(first);
      const size_t number = first / kOfferedSubjects + 1;
      PreviewScreen screen{
          Numbered(ScreenNames::kOfferStem, number), Message("subject offer {1}", number), {}};
      for (const size_t row : rows) screen.texts.push_back(pack_.subjects[row].title);
      StartTurn();
      DrawSubjectOffer(platform_, Offer(rows, {1, 2, 3, 1}));
      take_(screen, platform_.Screen());
    }
  }

  void Questions() {
    std::set<std::string> seen;
    for (size_t s = 0; s < pack_.subjects.size(); ++s) {
      const std::string& name = pack_.subjects[s].fileName.bytes;
      const PackQuestionFile* file = FindQuestionFile(pack_, name);
      if (file == nullptr || !seen.insert(name).second) continue;
      for (size_t j = 0; j < file->questions.size(); ++j) {
        const PackQuestion& q = file->questions[j];
        if (IsAskedLevel(q.level) && Drawn()) Question(s, *file, j);
      }
    }
  }

  void Remarks() {
    for (const auto& file : pack_.messageFiles) {
      for (size_t r = 0; r < file.messages.size(); ++r) {
        if (!Drawn()) continue;
        PreviewScreen screen{Numbered(names_.StemOf(file.name), r + 1),
                             Message("remark {1} of {2}", r + 1, file.name),
                             {file.messages[r]}};
        const MessageFile remarks = content_.OpenMessageFile(file.name);
        StartTurn();
        DrawRemark(platform_, HebrewText(remarks.Text(remarks.Messages()[r])));
        take_(screen, platform_.Screen());
      }
    }
  }

  // A fresh turn: the frame and the scoreboard with the players at their starting balances.
  void StartTurn() {
    platform_.InitGraph();
    std::array<ScoreboardRow, 2> players;
    for (size_t i = 0; i < players.size(); ++i) players[i] = {kPlayerNames[i], kBalance};
    DrawFrame(platform_, players);
  }

  // Four subjects with different titles, or as many as the index has: from `first` on, then
  // from the start of the index.
  std::vector<size_t> OfferRows(size_t first) const {
    std::vector<size_t> rows;
    std::set<std::string> titles;
    const size_t count = pack_.subjects.size();
    for (size_t i = 0; i < count && rows.size() < kOfferedSubjects; ++i) {
      const size_t s = (first + i) % count;
      if (titles.insert(pack_.subjects[s].title.bytes).second) rows.push_back(s);
    }
    return rows;
  }

  // The offer of the subjects in `rows` to the first player, at `odds`.
  SubjectOffer Offer(const std::vector<size_t>& rows, const std::array<int16_t, 4>& odds) const {
    SubjectOffer offer;
    offer.playerName = kPlayerNames[0];
    offer.rows = static_cast<int>(std::min(rows.size(), offer.titles.size()));
    for (size_t k = 0; k < rows.size() && k < offer.titles.size(); ++k) {
      offer.titles[k] = HebrewText(pack_.subjects[rows[k]].title.bytes);
    }
    for (int k = 1; k <= 4; ++k) offer.odds[k] = odds[static_cast<size_t>(k - 1)];
    return offer;
  }

  // The offer with the subject in row 1 at the odds of the question's level, the subject
  // chosen, and the question screen with its right answer in row j % 4 + 1.
  void Question(size_t subject, const PackQuestionFile& file, size_t j) {
    const PackQuestion& q = file.questions[j];
    const QuestionFile dat = content_.OpenQuestionFile(file.name);
    const QuestionRecord& record = content_.QuestionAt(dat, static_cast<int>(j + 1));
    QuestionScreen shown{
        HebrewText(pack_.subjects[subject].title.bytes), HebrewText(dat.Text(record.question)), {}};
    shown.answers[1] = HebrewText(dat.Text(record.answer));
    std::mt19937 random(SeedOf(file.name, j));
    const auto ownFile = content_.OpenOwnAnswers();
    const std::vector<std::string_view> own =
        ownFile ? ownFile->AnswersOf(file.name, static_cast<int>(j + 1))
                : std::vector<std::string_view>();
    const std::array<int, 3> wrong = DrawWrongAnswers(
        dat, shown.answers,
        [&] { return static_cast<int>(random() % static_cast<uint32_t>(dat.PickRange())) + 1; },
        own, [&](int count) { return static_cast<int>(random() % static_cast<uint32_t>(count)); });
    // The texts of the wrong rows: a record's answer, or the own answer drawn for the row.
    std::vector<PackText> wrongTexts;
    for (size_t k = 0; k < wrong.size(); ++k) {
      if (wrong[k] != 0) {
        wrongTexts.push_back(file.questions[static_cast<size_t>(wrong[k] - 1)].answer);
        continue;
      }
      const std::string_view drawn = shown.answers[static_cast<int>(k) + 2].view();
      const auto found = std::find_if(q.ownAnswers.begin(), q.ownAnswers.end(),
                                      [&](const PackText& t) { return t.bytes == drawn; });
      if (found != q.ownAnswers.end()) wrongTexts.push_back(*found);
    }
    const auto slot = static_cast<int16_t>(j % 4 + 1);
    PlaceRightAnswer(shown.answers, slot);

    PreviewScreen screen{Numbered(names_.StemOf(file.name), j + 1),
                         Message("question {1} of {2}, level {3}, right answer in row {4}", j + 1,
                                 file.name, q.level, slot),
                         {pack_.subjects[subject].title, q.question, q.answer}};
    screen.texts.insert(screen.texts.end(), wrongTexts.begin(), wrongTexts.end());
    StartTurn();
    DrawSubjectOffer(platform_, Offer(OfferRows(subject), {q.level, 1, 1, 1}));
    ClearChosenSubject(platform_);
    DrawQuestionScreen(platform_, shown);
    take_(screen, platform_.Screen());
  }

  const ContentPack& pack_;
  const ScreenNames names_;
  PreviewPlatform platform_;
  ContentFiles content_;
  const TakeScreen& take_;
  const size_t every_;
  size_t met_ = 0;
};

}  // namespace

PreviewSample RenderPreview(const ContentPack& pack, const std::filesystem::path& datFolder,
                            const TakeScreen& take, size_t most) {
  Previewer counting(pack, datFolder, take, 0);
  counting.All();
  const size_t screens = counting.Met();
  const size_t every = screens <= most ? 1 : (screens + most - 1) / most;
  Previewer previewer(pack, datFolder, take, every);
  previewer.All();
  return {screens, every};
}

}  // namespace himur::content
