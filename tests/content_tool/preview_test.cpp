// The preview: every screen of a pack drawn as the game's own turn draws it for the same draws,
// own wrong answers and a shorter offer included, formulas on the pixels of the question screen
// reading as typed, the page's line on where wrong answers come from, and the files and page
// the command writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dat/dat_folder.h"
#include "game/game.h"
#include "plain/utf8_coding.h"
#include "platform/key_codes.h"
#include "platform/scripted/scripted_platform.h"
#include "preview/pack_preview.h"
#include "preview/preview_platform.h"
#include "preview/wrong_answer_notes.h"
#include "screen/draw_text.h"
#include "screen/screen_layout.h"
#include "sources/source_folder.h"
#include "text/cp862.h"
#include "text/cp862_table.h"
#include "tool_fixture.h"
#include "visual/visual_text.h"

namespace himur::content::testing {
namespace {
namespace fs = std::filesystem;

// A text written in the order it is drawn, left to right, as CP862 bytes: every character
// is mapped to its byte and nothing is reordered.
std::string DrawnOrder(const char* leftToRight) {
  std::string bytes;
  const std::u32string text = DecodeUtf8(leftToRight).value();
  for (const char32_t c : text) bytes += static_cast<char>(Cp862Byte(c).value());
  return bytes;
}

struct FormulaCase {
  const char* typed;
  const char* drawn;  // left to right on the screen
};

// The formulas and the other runs a reader reads left to right.
const FormulaCase kFormulas[] = {
    {"כמה זה 100-(20+30)?", "?100-(20+30) הז המכ"},
    {"כמה זה (3+4)x2?", "?(3+4)x2 הז המכ"},
    {"כמה זה 3*(2+5)?", "?3*(2+5) הז המכ"},
    {"מהי הנוסחה H2O?", "?H2O החסונה יהמ"},
    {"פתרו: a-5=-2", "a-5=-2 :ורתפ"},
    {"הטמפרטורה -5 מעלות", "תולעמ -5 הרוטרפמטה"},
    {"פאי הוא 3.14.", ".3.14 אוה יאפ"},
    {"הנחה של 10%", "10% לש החנה"},
    {"יחס של 1:3", "1:3 לש סחי"},
    {"כמה זה (12 - 4) : 2?", "?(12 - 4) : 2 הז המכ"},
    {"כמה זה (12 - 4) / 2?", "?(12 - 4) / 2 הז המכ"},
    {"כמה זה 2 / (12 - 4)?", "?2 / (12 - 4) הז המכ"},
    {"כמה זה (5 + 3) * 2?", "?(5 + 3) * 2 הז המכ"},
    {"מה זה -(-3)?", "?-(-3) הז המ"},
    {"כמה זה 3 × 4?", "?3 · 4 הז המכ"},
    {"כמה זה 6 ÷ 2 + 3² − √16?", "?6 ÷ 2 + 3² - √16 הז המכ"},
    {"What animal says moo?", "What animal says moo?"},
};

class PreviewTest : public ToolTest {
 protected:
  // The valid source with subject a made of the formula questions, levels 1, 2, 3 in turn.
  void WriteFormulaSource() {
    WriteValidSource("src");
    std::string subject = "title: חשבון\n";
    int level = 1;
    int answer = 1;
    for (const auto& c : kFormulas) {
      subject += std::to_string(level) + ") " + c.typed + "\n= " + std::to_string(answer++) + "\n";
      level = level % 3 + 1;
    }
    Write("src/subjects/a.txt", subject);
  }
};

// The row of the question (y 60..67) inside the cleared area of the question screen.
bool SameQuestionRow(const Framebuffer& a, const Framebuffer& b) {
  for (int y = 60; y < 68; ++y) {
    for (int x = 12; x <= 600; ++x) {
      if (a.At(x, y) != b.At(x, y)) return false;
    }
  }
  return true;
}

TEST_F(PreviewTest, FormulasReadAsTypedOnThePixelsOfTheQuestionScreen) {
  WriteFormulaSource();
  ASSERT_EQ(Run({"build", Path("src"), Path("dat")}).status, 0);
  Diagnostics diagnostics;
  const ContentPack pack = ReadDatFolder(folder / "dat", diagnostics);
  ASSERT_EQ(diagnostics.ErrorCount(), 0u);
  std::map<std::string, Framebuffer> shown;
  RenderPreview(pack, folder / "dat", [&](const PreviewScreen& screen, const Framebuffer& s) {
    if (screen.name.starts_with("a-")) shown[screen.name] = s;
  });
  ASSERT_EQ(shown.size(), std::size(kFormulas));
  for (size_t i = 0; i < std::size(kFormulas); ++i) {
    SCOPED_TRACE(kFormulas[i].typed);
    // The expected row, drawn by the game's own routine on an empty screen.
    PreviewPlatform platform;
    platform.InitGraph();
    DrawRightAligned(platform, kQuestionRight, kPromptTop,
                     HebrewText(DrawnOrder(kFormulas[i].drawn)));
    char name[32];
    std::snprintf(name, sizeof name, "a-%03zu", i + 1);
    ASSERT_TRUE(shown.count(name)) << name;
    EXPECT_EQ(pack.questionFiles[0].questions[i].question.bytes, DrawnOrder(kFormulas[i].drawn));
    EXPECT_TRUE(SameQuestionRow(shown[name], platform.Screen()))
        << "stored as: " << ToReadingUtf8(pack.questionFiles[0].questions[i].question.bytes);
  }
}

// A question screen shows the drawn wrong answers in their rows and the right answer in the
// row the draw gave it, as the game's own step lays them out.
TEST_F(PreviewTest, EveryScreenIsTakenOnceWithTheTextsItShows) {
  WriteValidSource("src");
  Diagnostics diagnostics;
  const ContentPack pack = ReadSourceFolder(folder / "src", diagnostics);
  ASSERT_EQ(Run({"build", Path("src"), Path("dat")}).status, 0);
  std::vector<PreviewScreen> screens;
  RenderPreview(pack, folder / "dat", [&](const PreviewScreen& screen, const Framebuffer&) {
    screens.push_back(screen);
  });
  // One offer, four questions in each of four subjects, and the four remarks.
  ASSERT_EQ(screens.size(), 1u + 16u + 4u);
  EXPECT_EQ(screens[0].name, "offer-001");
  EXPECT_EQ(screens[0].texts.size(), 4u);
  const PreviewScreen& question = screens[1];
  EXPECT_EQ(question.name, "a-001");
  ASSERT_EQ(question.texts.size(), 6u);  // title, question, right answer, three wrong ones
  EXPECT_EQ(question.texts[1].place.file, Path("src/subjects/a.txt"));
  EXPECT_EQ(question.texts[1].place.line, 4);
  EXPECT_EQ(screens.back().name, "time-001");
}

bool SameScreen(const Framebuffer& a, const Framebuffer& b) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (a.At(x, y) != b.At(x, y)) return false;
    }
  }
  return true;
}

// The game at the preview's first frame: its two players, each with 1000, the first to play.
void SeatPreviewPlayers(ScriptedPlatform& platform, Game& game) {
  platform.InitGraph();
  GameState& state = game.state;
  state.playerCount = 2;
  state.playerNames[1] = Cp862("הנד");
  state.playerNames[2] = Cp862("באוי");
  state.balances[1] = state.balances[2] = 1000;
  state.currentPlayer = 1;
  game.DrawFrame();
}

// The index of the question of `file` whose answer is `answer`.
uint16_t RecordOfAnswer(const PackQuestionFile& file, const std::string& answer) {
  for (size_t k = 0; k < file.questions.size(); ++k) {
    if (file.questions[k].answer.bytes == answer) return static_cast<uint16_t>(k);
  }
  ADD_FAILURE() << "no question has the answer " << ToReadingUtf8(answer);
  return 0;
}

// Every screen of the preview is the screen the game's own turn draws when its random draws
// and keys pick what the preview shows: the offer at its choice, the question screen, the
// remark of each outcome.
TEST_F(PreviewTest, EveryScreenIsTheGamesOwnForTheSameDraws) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("dat")}).status, 0);
  Diagnostics diagnostics;
  const ContentPack pack = ReadDatFolder(folder / "dat", diagnostics);
  ASSERT_EQ(diagnostics.ErrorCount(), 0u);
  std::vector<std::pair<PreviewScreen, Framebuffer>> shown;
  RenderPreview(pack, folder / "dat", [&](const PreviewScreen& screen, const Framebuffer& s) {
    shown.emplace_back(screen, s);
  });
  ASSERT_EQ(shown.size(), 21u);
  for (const auto& [screen, picture] : shown) {
    SCOPED_TRACE(screen.name);
    ScriptedPlatform platform;
    Game game(platform, folder / "dat");
    SeatPreviewPlayers(platform, game);
    const std::string stem = screen.name.substr(0, screen.name.find('-'));
    const size_t number = std::stoul(screen.name.substr(screen.name.find('-') + 1));
    if (stem == "offer") {
      platform.PushDraws({0, 1, 2, 3});  // the four subjects in the order of the index
      platform.PushDraws({0, 1, 2, 0});  // the odds 1:1, 1:2, 1:3, 1:1
      platform.PushKey(kEsc);
      game.ChooseSubjectAndQuestion();
    } else if (stem.size() == 1) {  // a question of subject a, b, c or d
      const auto subject = static_cast<uint16_t>(stem[0] - 'a');
      const PackQuestionFile& file = pack.questionFiles[subject];
      const size_t j = number - 1;
      for (uint16_t k = 0; k < 4; ++k)
        platform.PushDraws({static_cast<uint16_t>((subject + k) % 4)});
      platform.PushDraws({static_cast<uint16_t>(file.questions[j].level - 1), 0, 0, 0});
      platform.PushDraws({static_cast<uint16_t>(j)});
      ASSERT_EQ(screen.texts.size(), 6u);
      for (size_t t = 3; t < 6; ++t) {
        platform.PushDraws({RecordOfAnswer(file, screen.texts[t].bytes)});
      }
      platform.PushDraws({static_cast<uint16_t>(j % 4)});
      platform.PushKeys("1");
      game.ChooseSubjectAndQuestion();
    } else {  // a remark of true.dat, false.dat or time.dat
      GameState& state = game.state;
      state.questionLevel = 1;
      state.correctSlot = 1;
      state.chosenAnswer = stem == "true" ? 1 : stem == "false" ? 2 : 0;
      platform.PushDraws({static_cast<uint16_t>(number - 1)});
      game.SettleAnswer();
    }
    EXPECT_TRUE(SameScreen(picture, platform.Screen()));
  }
}

// The wrong answers of a question screen are drawn at random from the subject's other answers,
// as the game draws them, and the same pack previews the same draws again.
TEST_F(PreviewTest, WrongAnswersAreDrawnAtRandomAndRepeatably) {
  WriteValidSource("src");
  std::string subject = "title: מספרים\n";
  for (int i = 0; i < 24; ++i) {
    subject += std::to_string(i % 3 + 1) + ") שאלה מספר " + std::to_string(i + 1) +
               "?\n= " + std::to_string(100 + i) + "\n";
  }
  Write("src/subjects/a.txt", subject);
  ASSERT_EQ(Run({"build", Path("src"), Path("dat")}).status, 0);
  Diagnostics diagnostics;
  const ContentPack pack = ReadDatFolder(folder / "dat", diagnostics);
  const auto wrongAnswers = [&] {
    std::vector<std::vector<std::string>> drawn;
    RenderPreview(pack, folder / "dat", [&](const PreviewScreen& screen, const Framebuffer&) {
      if (!screen.name.starts_with("a-")) return;
      drawn.emplace_back();
      for (size_t t = 3; t < screen.texts.size(); ++t)
        drawn.back().push_back(screen.texts[t].bytes);
    });
    return drawn;
  };
  const auto first = wrongAnswers();
  ASSERT_EQ(first.size(), 24u);
  EXPECT_EQ(wrongAnswers(), first);
  const auto& questions = pack.questionFiles[0].questions;
  int inOrder = 0;
  for (size_t j = 0; j < first.size(); ++j) {
    const std::set<std::string> different(first[j].begin(), first[j].end());
    EXPECT_EQ(different.size(), 3u);
    EXPECT_FALSE(different.count(questions[j].answer.bytes));
    const std::vector<std::string> next = {questions[(j + 1) % 24].answer.bytes,
                                           questions[(j + 2) % 24].answer.bytes,
                                           questions[(j + 3) % 24].answer.bytes};
    inOrder += first[j] == next;
  }
  EXPECT_LT(inOrder, 2);  // not the next three answers of the file
}

// A pack of two subjects whose questions have their own wrong answers: the offer shows two
// rows, and every question screen shows three of the question's own answers, each screen the
// game's own for the same draws.
TEST_F(PreviewTest, OwnAnswersAndAShorterOfferAreShownAsTheGameDrawsThem) {
  WriteValidSource("src");
  fs::remove(folder / "src/subjects/c.txt");
  fs::remove(folder / "src/subjects/d.txt");
  Write("src/subjects/a.txt",
        "title: בירות\n1) מהי בירת צרפת?\n= פריז\n* ליון\n* מרסיי\n* ניס\n* בורדו\n"
        "2) מהי בירת ספרד?\n= מדריד\n* ברצלונה\n* ולנסיה\n* סביליה\n"
        "3) מהי בירת מלטה?\n= ולטה\n* מדינה\n* סליימה\n* גוזו\n");
  ASSERT_EQ(Run({"build", Path("src"), Path("dat")}).status, 0);
  Diagnostics diagnostics;
  const ContentPack pack = ReadDatFolder(folder / "dat", diagnostics);
  ASSERT_EQ(diagnostics.ErrorCount(), 0u);
  const auto& questions = pack.questionFiles[0].questions;
  int compared = 0;
  RenderPreview(pack, folder / "dat", [&](const PreviewScreen& screen, const Framebuffer& s) {
    if (screen.name != "offer-001" && !screen.name.starts_with("a-")) return;
    SCOPED_TRACE(screen.name);
    ScriptedPlatform platform;
    Game game(platform, folder / "dat");
    SeatPreviewPlayers(platform, game);
    platform.PushDraws({0, 1});  // subjects a and b
    if (screen.name == "offer-001") {
      EXPECT_EQ(screen.texts.size(), 2u);
      platform.PushDraws({0, 1});  // the odds 1:1, 1:2
      platform.PushKey(kEsc);
    } else {
      const size_t j = std::stoul(screen.name.substr(2)) - 1;
      const PackQuestion& q = questions[j];
      platform.PushDraws({static_cast<uint16_t>(q.level - 1), 0, static_cast<uint16_t>(j)});
      ASSERT_EQ(screen.texts.size(), 6u);
      for (size_t t = 3; t < 6; ++t) {
        const auto own =
            std::find_if(q.ownAnswers.begin(), q.ownAnswers.end(),
                         [&](const PackText& a) { return a.bytes == screen.texts[t].bytes; });
        ASSERT_NE(own, q.ownAnswers.end()) << ToReadingUtf8(screen.texts[t].bytes);
        platform.PushDraws({static_cast<uint16_t>(own - q.ownAnswers.begin())});
      }
      platform.PushDraws({static_cast<uint16_t>(j % 4)});
      platform.PushKeys("1");
    }
    game.ChooseSubjectAndQuestion();
    EXPECT_TRUE(SameScreen(s, platform.Screen()));
    ++compared;
  });
  EXPECT_EQ(compared, 4);
}

// The page's line for a subject says where its wrong answers come from: the subject's
// answers, the questions' own, or both.
TEST(WrongAnswerNotesTest, EachSubjectsLineSaysWhereItsWrongAnswersComeFrom) {
  const auto question = [](int16_t level, size_t own) {
    PackQuestion q{level, {"q", {}}, {"a" + std::to_string(level) + std::to_string(own), {}}};
    for (size_t i = 0; i < own; ++i) q.ownAnswers.push_back({"w" + std::to_string(i), {}});
    return q;
  };
  const struct {
    const char* what;
    std::vector<PackQuestion> questions;
    const char* words;
  } cases[] = {
      {"no own answers", {question(1, 0), question(2, 0)}, "not from answers written for that"},
      {"three own answers each, an extra answer aside",
       {question(1, 3), question(2, 4), question(0, 0)},
       "each question is shown with three of the wrong answers written for it"},
      {"two own answers are not enough",
       {question(1, 3), question(2, 2)},
       "1 of its 2 questions are shown with three"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ContentPack pack;
    pack.subjects.push_back({{"a.dat", {}}, {"A", {}}});
    pack.questionFiles.push_back({"a.dat", {}, c.questions});
    const std::vector<Message> lines = HowWrongAnswersAreDrawn(pack);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].In(Language::kEnglish).find(c.words), std::string::npos)
        << lines[0].In(Language::kEnglish);
  }
}

// A disk that takes no more (here a limit on the size of a file) stops the preview at its
// first picture, and the folders it made are gone again.
TEST_F(PreviewTest, APreviewThatCannotBeWrittenLeavesNothingBehind) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("pack")}).status, 0);
  struct sigaction ignore {};
  struct sigaction before {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &before), 0);
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit full = limit;
  limit.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const ToolRun run = Run({"preview", Path("pack"), Path("shots/preview")});
  ::setrlimit(RLIMIT_FSIZE, &full);
  ::sigaction(SIGXFSZ, &before, nullptr);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(HasLine(run.err, Path("shots/preview") + ": error: cannot write", "")) << run.err;
  EXPECT_FALSE(fs::exists(folder / "shots")) << run.err;
}

TEST_F(PreviewTest, TheCommandWritesAPictureOfEveryScreenAndThePage) {
  WriteValidSource("src");
  const ToolRun run = Run({"preview", Path("src"), Path("preview")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("21 screens"), std::string::npos) << run.out;
  const std::string page = Read("preview/index.html");
  int pictures = 0;
  for (const auto& entry : fs::directory_iterator(folder / "preview")) {
    if (entry.path().extension() != ".png") continue;
    ++pictures;
    EXPECT_TRUE(Read("preview/" + entry.path().filename().string()).starts_with("\x89PNG"));
    EXPECT_NE(page.find("src=\"" + entry.path().filename().string() + "\""), std::string::npos);
  }
  EXPECT_EQ(pictures, 21);
  EXPECT_NE(page.find(Path("src/subjects/b.txt") + ":4"), std::string::npos);
  // A line for each subject says how its wrong answers are drawn.
  for (const char* title : {"גאוגרפיה", "היסטוריה", "מדע", "ספורט"}) {
    EXPECT_TRUE(
        HasLine(page, std::string("<p>&quot;") + title + "&quot;",
                "the game draws its three wrong answers at random from the subject&apos;s 3 "
                "other different answers"))
        << title;
  }
  EXPECT_FALSE(fs::exists(folder / "dat"));  // the build for the game was temporary

  // A .dat folder previews too; a pack the game could not play is refused.
  ASSERT_EQ(Run({"build", Path("src"), Path("dat")}).status, 0);
  EXPECT_EQ(Run({"preview", Path("dat"), Path("from-dat")}).status, 0);
  Write("src/subjects/c.txt", "title: מדע\n1) א\n= ב\n");
  const ToolRun refused = Run({"preview", Path("src"), Path("refused")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_FALSE(fs::exists(folder / "refused"));
}

// A stranger's .dat folder names its question files as it likes: a name that would be a
// script link, one in a folder, one in capitals and one that takes the offers' name. Every
// picture gets a name of the safe alphabet in the preview's folder, and the page links them
// relative to itself.
TEST_F(PreviewTest, PictureNamesAndLinksAreSafeWhateverThePackNamesItsFiles) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("dat")}).status, 0);
  const std::pair<const char*, const char*> renamed[] = {
      {"a.dat", "javascript:alert(document.domain).dat"},
      {"b.dat", "q/Geo\"><b>.dat"},
      {"c.dat", "GEO.dat"},
      {"d.dat", "offer.dat"},
  };
  std::string index = Read("dat/subject.dat");
  for (const auto& [from, to] : renamed) {
    fs::create_directories((folder / "dat" / to).parent_path());
    fs::rename(folder / "dat" / from, folder / "dat" / to);
    index.replace(index.find(from), std::string(from).size(), to);
  }
  Write("dat/subject.dat", index);
  const ToolRun run = Run({"preview", Path("dat"), Path("preview")});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> pictures;
  for (const auto& entry : fs::recursive_directory_iterator(folder / "preview")) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(entry.path().parent_path(), folder / "preview") << name;
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_."), std::string::npos)
        << name;
    if (entry.path().extension() == ".png") pictures.push_back(name);
  }
  EXPECT_EQ(pictures.size(), 21u);
  for (const char* stem : {"javascript_alert_document_domain_-001.png", "geo___b_-001.png",
                           "geo-001.png", "offer-2-001.png", "offer-001.png"}) {
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), stem), pictures.end()) << stem;
  }
  const std::string page = Read("preview/index.html");
  EXPECT_EQ(page.find("href=\"javascript"), std::string::npos);
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("href=\"./javascript_alert_document_domain_-001.png\""), std::string::npos);
}

// A pack of more screens than a preview draws is sampled evenly, every Nth screen from the
// first, and the sample says how many the pack has.
TEST_F(PreviewTest, APackOfMoreScreensThanAPreviewDrawsIsSampledEvenly) {
  WriteValidSource("src");
  ASSERT_EQ(Run({"build", Path("src"), Path("dat")}).status, 0);
  Diagnostics diagnostics;
  const ContentPack pack = ReadDatFolder(folder / "dat", diagnostics);
  std::vector<std::string> drawn;
  const auto take = [&](const PreviewScreen& screen, const Framebuffer&) {
    drawn.push_back(screen.name);
  };
  const PreviewSample all = RenderPreview(pack, folder / "dat", take);
  EXPECT_EQ(all.screens, 21u);
  EXPECT_EQ(all.every, 1u);
  const std::vector<std::string> every = drawn;
  drawn.clear();
  const PreviewSample sample = RenderPreview(pack, folder / "dat", take, 10);
  EXPECT_EQ(sample.screens, 21u);
  EXPECT_EQ(sample.every, 3u);
  ASSERT_EQ(drawn.size(), 7u);
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], every[3 * i]) << i;
}

}  // namespace
}  // namespace himur::content::testing
