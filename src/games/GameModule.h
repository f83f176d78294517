// SPDX-License-Identifier: GPL-3.0-or-later
// The contract between the game controller and the nine game modules.
//
// A module keeps its rules (position, legality, good positions, the
// computer's choice) in plain functions and data; its board drawing and mouse
// protocol sit on top. It draws on the board it is made with and receives
// the player's input as a TBoardInput value. It never calls up: each entry
// returns what it ended (a move of the player, a wrong move, the computer's
// move arrived), and the controller reads whether a motion runs (the move
// timer) and the cursor the board should show. What it needs to know (the
// player's level for a random start) comes as an argument.
#pragma once

#include <Qt>
#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"

class TBoard;
class TDrag;

// The number of games, one per game type 0..8. The score file keeps exactly
// this many levels per player: another count changes the file's format.
constexpr uint8_t kGameCount = 9;
// The game type while no game has been chosen.
constexpr uint8_t kNoGame = 255;

// Controller events (the argument of DispatchEvent).
enum class ControllerEvent : uint8_t {
  EvMenu = 0,
  EvAction = 1,
  EvGameChosen = 2,
  EvSignIn = 3,
  EvPlayerMoved = 4,
  EvWrongMove = 5,
  EvComputerMoved = 6,
  EvComputerBegins = 7,
  EvStop = 8,
};

// Game states.
enum class TGameState : uint8_t {
  GsIdle = 0,
  GsMenu = 1,
  GsPlayerToMove = 2,
  GsComputerMoving = 3,
  GsGameOver = 4,
};

// What the player did on the board with the mouse: a press, a move or a
// release at a board pixel. Keyboard play reaches a module through its key
// moves (KeyMoveCount, ShowKeyMove, PlayKeyMove), not as input.
enum class TInputKind : uint8_t { Press, Move, Release };

struct TBoardInput {
  TInputKind MouseAction = TInputKind::Move;
  int MouseX = 0, MouseY = 0;  // board pixels
};

// A position of a game as bytes: what the coach keeps to go back to.
using TSavedPosition = std::vector<uint8_t>;

// A move as a value: the position it leads to, and the rules' verdict on
// that position ("goed": whoever moved there can always win).
struct TMoveValue {
  TSavedPosition after;
  bool good = false;
};

// What a module's entry ended, for the controller to act on once the entry
// has returned: nothing yet, the player's move made, a wrong move (the
// piece went back), the computer's move arrived.
enum class TMoveEnd : uint8_t { None, PlayerMoved, WrongMove, ComputerMoved };

class TGameModule {
 public:
  // gameType: the module's own type, from the catalogue line that made it.
  TGameModule(TBoard& board, uint8_t gameType) : board_(board), gameType_(gameType) {}
  virtual ~TGameModule() = default;

  uint8_t Type() const { return gameType_; }

  virtual void PrepareBoard() = 0;       // the board without a running game
  // A random start position for the player's level in this game (0..5),
  // drawn.
  virtual void NewPosition(uint8_t level) = 0;
  virtual void StartComputerMove() = 0;  // choose the reply and start its motion
  virtual TMoveEnd TimerStep() = 0;      // one 10 ms tick
  virtual TMoveEnd HandleMouse(const TBoardInput& input) = 0;
  // A motion runs on the board (the computer's move, game 9's thrown ball):
  // the move timer must tick until it ends.
  virtual bool Animating() const = 0;
  // The cursor the board shows now: the hand over what the player may take.
  virtual Qt::CursorShape BoardCursor() const { return Qt::ArrowCursor; }
  virtual bool IsGameOver() = 0;      // no move left
  virtual void ResetPlayerInput() {}  // games 8 and 9 only
  // The player's move is under way on the board (game 9's thrown ball): the
  // controller lets it finish before "computer begint" or "menu" can act.
  virtual bool Busy() const { return false; }

  // Keyboard play. The player's legal moves, as the game's rules list them:
  // the move cursor steps through them in this order.
  virtual int KeyMoveCount() const { return 0; }
  // For each key move, the piece it moves (a column, a row, a coin, a group
  // of cans; for a single coin, the way it goes): the up and down arrows go
  // from piece to piece, left and right through the moves of a piece. One
  // piece for all moves where a game does not tell them apart.
  virtual std::vector<int> KeyMovePieces() const { return std::vector<int>(size_t(KeyMoveCount())); }
  // Shows move `index` on the board the way the game marks a chosen piece;
  // -1 takes the mark away again, leaving the board as it was.
  virtual void ShowKeyMove(int index);
  // Plays move `index` as the mouse's own move ends: the same drawing, the
  // same end. A dragged piece is put down by the move's value, as a
  // finished drag puts it down, never by replaying the gesture.
  virtual TMoveEnd PlayKeyMove(int index);
  // The position, and move `index`, in words for a screen reader.
  virtual std::string Describe() const { return {}; }
  virtual std::string DescribeKeyMove(int index) const {
    (void)index;
    return {};
  }
  // The coach. The player's legal moves in key-move order, each as a value;
  // whether the position in front of the player is good in the rules'
  // sense (then every move gives a wrong one).
  virtual std::vector<TMoveValue> MoveValues() const { return {}; }
  virtual bool PositionIsGood() const { return false; }
  // The position as bytes, and back to such a position, drawn as a fresh
  // start; false (nothing changed) for bytes that are no position of this
  // game: of another size, or with pieces off the board or out of order.
  virtual TSavedPosition SavePosition() const { return {}; }
  virtual bool RestorePosition(const TSavedPosition& saved) {
    (void)saved;
    return false;
  }

  // The computer's last move in words, set when the move is chosen.
  const std::string& DescribeComputerMove() const { return computerMoveText_; }

 protected:
  // The games whose pieces are dragged show a key move as the gesture of a
  // player who takes the piece at `from` and holds it over `to`, and play
  // it as that drag ends: the piece (the drag's number for it) put down by
  // the move's value.
  struct TKeyGesture {
    TPoint from, to;
  };
  virtual TDrag* KeyDrag() { return nullptr; }
  virtual TKeyGesture KeyGesture(int index) const {
    (void)index;
    return {};
  }
  virtual int KeyPiece(int index) const {
    (void)index;
    return 0;
  }
  virtual void LandKeyMove(int index) { (void)index; }

  TBoard& board_;
  const uint8_t gameType_;
  std::string computerMoveText_;
};
