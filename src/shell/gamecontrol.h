// SPDX-License-Identifier: GPL-3.0-or-later
// The game controller: the single authority over what the main window is
// doing (menu, sign-in, turns, game end), the player's levels and the score.
// The main window owns it. It owns the game modules and alone applies what
// they return: the player's input goes in, what a move ended comes back.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "games/GameModule.h"
#include "games/keycursor.h"

class TBoard;
class THallOfFame;

enum MessageKind : uint8_t { MsgInfo = 0, MsgError = 1, MsgPrompt = 2, MsgWin = 3, MsgLoss = 4 };

// What the player entered in the name and password boxes.
struct TPlayerEntry {
  QString name;
  QString password;
  bool picked = false;  // the name was picked from the list of stored players
};

// What one step of play changed (a key, a click, a tick, a button), told to
// the window once, when the step is done: the window takes focus, the idle
// cursor, the accessible texts and what a listener hears from it.
struct TStepNews {
  TGameState before = TGameState::GsIdle, after = TGameState::GsIdle;
  // The move the keyboard's cursor shows before and after the step, and
  // whether a key of the cursor made the step (the coach's marks are said
  // in the coach's own words).
  int shownBefore = -1, shownAfter = -1;
  bool byCursorKey = false;
  // The move shown after the step, in words as the cursor says it.
  std::string shownMove;
  // A new game began.
  bool newGame = false;
  // A computer's move ended in this step: the move in words.
  std::string computerMove;
  // Whether the step changed the state, the move shown or the game.
  bool Changed() const {
    return before != after || shownBefore != shownAfter || newGame || !computerMove.empty();
  }
};

// What the controller needs of the window it runs: the main window is one
// implementation, a test's stand-in another.
class TControllerView {
 public:
  virtual ~TControllerView() = default;
  // The game selector, the name box and the password box together.
  virtual void EnableMenuControls(bool enabled) = 0;
  virtual void EnableComputerBegins(bool enabled) = 0;
  virtual void ShowStatus(MessageKind kind, const QString& text) = 0;
  virtual void SetActionCaption(const QString& caption) = 0;
  enum class TFocus : uint8_t { Password, Action };
  virtual void SetFocus(TFocus where) = 0;
  // Empties the name and password boxes; the name is no longer a pick.
  virtual void ClearPlayer() = 0;
  // Whether the list of stored players offers the name, in any letter case.
  virtual bool IsListedName(const QString& name) const = 0;
  // The panels beside the board.
  virtual void ShowDirections(uint8_t directions) = 0;  // TDirection flags
  virtual void ShowRules(int index) = 0;
  virtual void ShowScores(const uint8_t (&levels)[kGameCount]) = 0;
  virtual void RepaintScores() = 0;  // painted again later, from Levels
  // What the game in play needs: its move timer running while a motion
  // runs on the board, the board's cursor (the hand over what the player
  // may take). Told at the end of every step: the view acts on a change.
  virtual void SetMoveTimer(bool enabled) = 0;
  virtual void SetBoardCursor(Qt::CursorShape shape) = 0;
  // The coach: its words in the rules box, said once (empty: the rules of
  // the game again); the help page of a game. The moves it marks, the
  // controller shows with its own move cursor.
  virtual void ShowCoach(const QString& text) = 0;
  // One step of play is done: what it changed.
  virtual void StepDone(const TStepNews& news) { (void)news; }
  // Where the mouse pointer rests on the board (board pixels), if it does.
  virtual std::optional<TPoint> PointerOnBoard() const { return std::nullopt; }
  virtual void OpenGameHelp(uint8_t gameType) = 0;
  // Words only a screen reader says, after the rest of the step.
  virtual void Tell(const QString& text) { (void)text; }
};

// One controller runs one window and the board it shows, and records the
// named players' results in a hall of fame that outlives it. It owns the
// game modules, made when a game type is first needed; they live until
// CloseController or the controller's end.
class TGameController final {
 public:
  TGameController(TControllerView& view, TBoard& board, THallOfFame& hall);
  ~TGameController();
  TGameController(const TGameController&) = delete;
  TGameController& operator=(const TGameController&) = delete;

  // The start: the board's start picture, empty boxes, the hall of fame
  // read again, and the menu.
  void InitController();
  // Lets go of the window, the board and the game modules.
  void CloseController();

  void DispatchEvent(ControllerEvent event);
  // The window's part: the game the player chose on the selector, the entries
  // of the name and password boxes whenever they change, and an edit of the
  // name (which signs the player out).
  void ChooseGame(uint8_t gameType);
  void SetPlayer(const TPlayerEntry& player);
  void ForgetSignIn();
  void ShowStatus(MessageKind kind, const QString& text);
  uint8_t LevelOf(uint8_t gameType) const;
  void RefreshScores();
  // A player's stored levels, as signing in takes them over.
  void UnpackLevels(uint32_t record);
  uint32_t PackLevels() const;
  void ClearLevels();  // all nine to 0; the score box is painted later

  uint8_t GameType() const { return gameType_; }  // 0..8; kNoGame before the first choice
  TGameState GameState() const { return gameState_; }
  const uint8_t (&Levels() const)[kGameCount] { return levels_; }  // 0..5 per game type
  bool SignedIn() const { return signedIn_; }
  bool Anonymous() const { return anonymous_; }
  // Whether the board takes the player's moves now: mouse and keys alike.
  bool PlayerMayMove() const { return gameState_ == TGameState::GsPlayerToMove; }

  // The board's input. Everything the player does on the board comes in
  // here, and the controller alone decides whether the player may move.
  // A key for the move cursor (an arrow, Enter, Space, Escape): whether it
  // was one; the cursor may have moved, or its move been played.
  bool BoardKey(int key);
  // Plays the player's legal move `index` (in key-move order) during the
  // player's turn, as the move cursor's Enter plays it.
  void PlayKeyMove(int index);
  // A press, move or release of the mouse on the board; the mouse takes
  // over from the keys, so the move the cursor showed goes.
  void BoardInput(const TBoardInput& input);
  // One tick of the move timer.
  void Tick();
  // The move the keyboard's cursor shows (a key-move index), or -1; and
  // taking it away, the board left as it was.
  int KeyCursorIndex() const { return keyCursor_.Index(); }
  const std::vector<int>& KeyCursorKept() const { return keyCursor_.Kept(); }
  void DropKeyCursor();
  // The move the cursor shows, in words; empty where it shows none.
  std::string ShownMoveText() const;

  // The module of a game type (nullptr for a game not built in yet, or with
  // no window running), and the one of the chosen game.
  TGameModule* GameModule(uint8_t gameType) const;
  TGameModule* Current() const { return GameModule(gameType_); }
  // The move the player just made, in words as the move cursor says it;
  // empty until the player moves in this turn, or where it is not known.
  const std::string& PlayerMoveText() const { return playerMove_; }

  // The coach (the "tip" button, Ctrl+T). During the player's turn each
  // request is one step further: whether the position is good, which moves
  // lead to a good one, one good move ready to play, this game's help page.
  // After a lost game: back to the position before the player's first
  // wrong move, to play on from there. Whatever it shows goes with the next
  // move. False where it has nothing to offer now.
  bool Coach();
  // The step the coach has shown this turn: 0 (none) to 4.
  int CoachStep() const { return coachStep_; }
  // Whether the coach helped in the game being played or just ended: a
  // practice game changes no level and records no result. A game taken
  // back after its loss is practice from then on; the loss has counted.
  bool Practice() const { return practice_; }
  // Whether a request to the coach would be answered now.
  bool CoachAvailable() const;

 private:
  // What a module's entry ended, acted on once the entry has returned.
  void MoveEnded(TMoveEnd end);
  // The move timer and the board's cursor as the game in play needs them.
  void ShowGameNeeds();

  void ShowMenu();
  void StartPlay();
  void SelectGame();
  void SignIn();
  void RaiseLevel();
  void LowerLevel();
  bool IsMaxLevel() const;

  // The steps of the events that need more than one line.
  void Action();
  void PlayerMoved();
  void ComputerMoved();
  void Stop();
  void GameWon();
  void GameLost();
  void ComputerToMove();
  void ResetPlayerInputWhereDue();
  bool PlayerMoveUnderWay() const;
  void RecordForNamedPlayer();
  // The coach's parts.
  void NextCoachStep(TGameModule& game);
  void TakeBack(TGameModule& game);
  void ClearCoach();
  void PlayerToMoveNow();
  void NotePlayerMove();

  TControllerView* view_;  // nullptr once closed
  TBoard* board_;
  THallOfFame& hall_;
  mutable std::unique_ptr<TGameModule> modules_[kGameCount];
  TPlayerEntry player_;  // what the name and password boxes hold
  uint8_t gameType_ = kNoGame;
  TGameState gameState_ = TGameState::GsIdle;
  uint8_t levels_[kGameCount] = {};
  bool signedIn_ = false;
  bool anonymous_ = false;
  // The coach's memory of this game: the position the player faces and its
  // moves as values, the first wrong move made (a good position was in
  // reach and the move left it unused), whether the game is practice.
  struct TTurn {
    TSavedPosition before;
    std::vector<TMoveValue> moves;
    std::vector<std::string> words;  // each move as the move cursor says it
    std::vector<int> pieces;         // the piece each move moves
  };
  void MakeTurn(TGameModule& game);
  // The turn's moves, made again where the position in front of the player
  // is not the one they were made for (a position set from outside).
  const TTurn& CurrentTurn();
  TTurn turn_;
  std::string playerMove_;
  TKeyCursor keyCursor_;
  // The step under way: its news, told when the outermost entry ends (the
  // events a game's answer raises inside an entry belong to that step).
  class TStep;
  int stepDepth_ = 0;
  TStepNews news_;
  void EndStep();
  struct TMistake {
    TSavedPosition before;
    int move = -1;
  };
  TMistake mistake_;
  bool lost_ = false;
  int coachStep_ = 0;
  bool coachShown_ = false;
  bool practice_ = false;
};

// What a listener hears when a stored player signs in ("Anna aangemeld:
// spel 1 level 2; totaal 2 punten").
QString SignedInText(const QString& name, const uint8_t (&levels)[kGameCount]);

// The colour of a message kind in the status line.
uint32_t MessageColor(MessageKind kind);  // 0x00BBGGRR
