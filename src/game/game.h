// The game object: the one GameState, the platform it draws on and the content it reads,
// with every operation of the game as a member working on that state.
#pragma once

#include <filesystem>

#include "content/content_files.h"
#include "content/quiz_settings.h"
#include "game/game_length.h"
#include "game/game_state.h"
#include "game/turn_record.h"
#include "platform/platform.h"
#include "text/hebrew_text.h"

namespace himur {

class Game {
 public:
  // Content files are read from `contentFolder`; the program passes its working folder.
  Game(Platform& platform, const std::filesystem::path& contentFolder);

  // Program entry: runs games until the players decline another one.
  void Run();

  // Program start and game loop.
  void StartNewGame();
  // Told of every turn played from now on (the page's results); null for none.
  void SetTurnObserver(TurnObserver* observer) { observer_ = observer; }

  // The quiz's settings for the game now being played (read when it starts).
  const QuizSettings& Settings() const { return settings_; }

  // The turns of one game, then its end: PlayTurn until it says the game is over, EndGame;
  // true when the players asked for another game.
  bool PlayGame();
  // One turn: the frame, the stake, the question, the timer, the settlement and the move
  // to the next player; true while the game goes on.
  bool PlayTurn();
  // The winner's announcement when one player is left, or the richest player's when the
  // quiz's length of a game is reached, and the play-again prompt; true when
  // the players asked for another game.
  bool EndGame();
  // The play-again prompt at the end of a game; true when the players asked for another.
  bool AskToPlayAgain();

  // The frame with the scoreboard of this game's players.
  void DrawFrame();

  // Player registration.
  void RegisterPlayers();

  // The question turn.
  void TakeBet();
  void ChooseSubjectAndQuestion();
  void RunAnswerTimer();
  void SettleAnswer();

  // Turn bookkeeping and winner announcement.
  bool ReachedTarget();
  void RemoveBankruptPlayer();
  void AnnounceWinner();

  GameState state;

 private:
  void MoveToNextPlayer();
  void DrawQuizBanner();
  void TellTurnPlayed();
  // The answer timer's steps with the quiz's answer time, and the wait without one.
  uint8_t RunTimerSteps(int16_t& step);
  uint8_t WaitForAnswerKey();

  Platform& platform_;
  ContentFiles content_;
  QuizSettings settings_;
  GameLength length_;
  int turn_ = 0;  // turns played in this game
  bool lengthReached_ = false;
  TurnObserver* observer_ = nullptr;
  bool questionAsked_ = false;  // in this turn
  HebrewText askedSubject_;     // the title of the topic of the question asked
};

}  // namespace himur
