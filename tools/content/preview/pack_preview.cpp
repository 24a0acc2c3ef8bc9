// Each screen is one call of the game's own step (the subject offer and the question screen
// of ChooseSubjectAndQuestion, the remark of SettleAnswer) with the draws chosen so that the
// step shows the wanted records: record r is the draw r - 1. A first pass counts the screens
// without drawing them, so that a pack of more than a preview shows is sampled evenly.
#include "preview/pack_preview.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "content/message_file.h"
#include "game/game.h"
#include "messages/message.h"
#include "platform/key_codes.h"
#include "preview/preview_platform.h"
#include "preview/screen_names.h"
#include "preview/wrong_answer_draws.h"
#include "text/cp862.h"

namespace himur::content {
namespace {

constexpr uint8_t kFirstRowKey = '1';
constexpr HebrewText kPlayerNames[] = {Cp862("הנד"), Cp862("באוי")};  // visual order
constexpr int32_t kBalance = 1000;
constexpr int32_t kBet = 100;

std::string Numbered(const std::string& stem, size_t number) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "-%03zu", number);
  return stem + digits;
}

class Previewer {
 public:
  // Draws every `every`-th screen, or none when `every` is 0 (counting them only).
  Previewer(const ContentPack& pack, const std::filesystem::path& folder, const TakeScreen& take,
            size_t every)
      : pack_(pack), names_(pack), game_(platform_, folder), take_(take), every_(every) {
    platform_.InitGraph();
    game_.state.playerCount = 2;
    for (int i = 1; i <= 2; ++i) {
      game_.state.playerNames[i] = kPlayerNames[i - 1];
      game_.state.balances[i] = kBalance;
    }
    game_.state.currentPlayer = 1;
    game_.state.bet = kBet;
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
      const size_t offer = first / kOfferedSubjects + 1;
      PreviewScreen screen{
          Numbered(ScreenNames::kOfferStem, offer), Message("subject offer {1}", offer), {}};
      for (const size_t row : rows) screen.texts.push_back(pack_.subjects[row].title);
      StartTurn();
      QueueSubjectDraws(rows);
      platform_.QueueDraws({0, 1, 2, 0});  // the odds 1:1, 1:2, 1:3, 1:1
      platform_.QueueKeys({kEsc});
      platform_.onKeyWait = [&](const Framebuffer& shown) { take_(screen, shown); };
      game_.ChooseSubjectAndQuestion();
      platform_.onKeyWait = nullptr;
      game_.state.abortRequested = false;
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
        StartTurn();
        GameState& state = game_.state;
        state.questionLevel = 1;
        state.correctSlot = 1;
        state.chosenAnswer = file.name == kRightRemarksName   ? state.correctSlot
                             : file.name == kWrongRemarksName ? state.correctSlot + 1
                                                              : 0;
        state.abortRequested = true;  // the settlement then skips its pause
        platform_.QueueDraws({static_cast<uint16_t>(r)});
        game_.SettleAnswer();
        state.abortRequested = false;
        take_(screen, platform_.Screen());
      }
    }
  }

  // A fresh turn: the frame and the scoreboard with the players at their starting balances.
  void StartTurn() {
    platform_.ClearQueues();
    platform_.InitGraph();
    for (int i = 1; i <= 2; ++i) game_.state.balances[i] = kBalance;
    game_.DrawFrame();
  }

  // Four subjects with different titles: from `first` on, then from the start of the index.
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

  void QueueSubjectDraws(const std::vector<size_t>& rows) {
    for (const size_t row : rows) platform_.QueueDraws({static_cast<uint16_t>(row)});
  }

  void Question(size_t subject, const PackQuestionFile& file, size_t j) {
    const PackQuestion& q = file.questions[j];
    const std::vector<size_t> wrong = DrawWrongAnswers(file, j);
    const auto slot = static_cast<uint16_t>(j % 4);  // the right answer's row, less one
    PreviewScreen screen{Numbered(names_.StemOf(file.name), j + 1),
                         Message("question {1} of {2}, level {3}, right answer in row {4}", j + 1,
                                 file.name, q.level, slot + 1),
                         {pack_.subjects[subject].title, q.question, q.answer}};
    for (const size_t k : wrong) screen.texts.push_back(file.questions[k].answer);
    StartTurn();
    std::vector<size_t> rows = OfferRows(subject);
    QueueSubjectDraws(rows);
    platform_.QueueDraws({static_cast<uint16_t>(q.level - 1), 0, 0, 0});
    platform_.QueueDraws({static_cast<uint16_t>(j)});
    for (const size_t k : wrong) platform_.QueueDraws({static_cast<uint16_t>(k)});
    platform_.QueueDraws({slot});
    platform_.QueueKeys({kFirstRowKey});
    game_.ChooseSubjectAndQuestion();
    take_(screen, platform_.Screen());
  }

  const ContentPack& pack_;
  const ScreenNames names_;
  PreviewPlatform platform_;
  Game game_;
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
