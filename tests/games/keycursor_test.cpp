// SPDX-License-Identifier: GPL-3.0-or-later
// The move cursor over a game whose moves are listed out of piece order, as
// game 9 lists them (every single can, then every pair): cans standing in
// places 0, 1 and 3 give the moves can 0, can 1, can 3, cans 0-1, in two
// groups, {0, 1} and {3}.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "base/Random.h"
#include "games/GameModule.h"
#include "games/catalogue.h"
#include "games/fake_shell.h"
#include "games/keycursor.h"

namespace {

// A module that lists four moves with the pieces above and records what
// the cursor shows and plays.
class TFourMoves final : public TGameModule {
 public:
  explicit TFourMoves(TBoard& board) : TGameModule(board, 0) {}
  void PrepareBoard() override {}
  void NewPosition(uint8_t) override {}
  void StartComputerMove() override {}
  TMoveEnd TimerStep() override { return TMoveEnd::None; }
  TMoveEnd HandleMouse(const TBoardInput&) override { return TMoveEnd::None; }
  bool Animating() const override { return false; }
  bool IsGameOver() override { return false; }
  int KeyMoveCount() const override { return 4; }
  std::vector<int> KeyMovePieces() const override { return {0, 0, 3, 0}; }
  void ShowKeyMove(int index) override { shown = index; }
  TMoveEnd PlayKeyMove(int index) override {
    played = index;
    return TMoveEnd::PlayerMoved;
  }
  int shown = -1, played = -1;
};

struct TCase {
  const char* name;
  std::vector<int> keys;
  std::vector<int> shown;  // after each key: the move shown (index in the list)
};

void PrintTo(const TCase& c, std::ostream* os) { *os << c.name; }

class KeyCursorPieces : public ::testing::TestWithParam<TCase> {};

// Moves by index: 0 can 0, 1 can 1, 2 can 3, 3 cans 0-1. Walked piece by
// piece: 0, 1, 3 (the group of places 0 and 1), then 2 (place 3).
TEST_P(KeyCursorPieces, ArrowsWalkPieceByPieceAndJumpBetweenPieces) {
  TFakeShell shell;
  TFakeBoard board;
  TFourMoves game(board.board);
  TKeyCursor cursor;
  const TCase& c = GetParam();
  ASSERT_EQ(c.keys.size(), c.shown.size());
  for (size_t i = 0; i < c.keys.size(); ++i) {
    EXPECT_TRUE(cursor.HandleKey(game, game.KeyMovePieces(), c.keys[i]).handled);
    EXPECT_EQ(game.shown, c.shown[i]) << "after key " << i + 1;
    EXPECT_EQ(cursor.Index(), c.shown[i]) << "after key " << i + 1;
  }
  EXPECT_EQ(game.played, -1);
}

INSTANTIATE_TEST_SUITE_P(
    GroupsOutOfListOrder, KeyCursorPieces,
    ::testing::Values(
        TCase{"RightRoundAllMoves",
              {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
              {0, 1, 3, 2, 0}},
        TCase{"LeftFromNothingThenBack", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left},
              {2, 3, 1, 0}},
        TCase{"DownFromNothingThenRound", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, {0, 2, 0}},
        TCase{"UpFromNothingThenRound", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, {2, 0, 2}},
        TCase{"DownFromAPairGoesToTheNextGroup", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Down},
              {2, 3, 2}},
        TCase{"UpFromTheGroupsLastMoveGoesToThePreviousGroupsFirst",
              {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Up},
              {0, 1, 3, 2, 0}},
        TCase{"EnterFromNothingShowsTheFirst", {Qt::Key_Enter}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The coach's kept moves: every arrow steps through them alone.
TEST(KeyCursor, KeptMovesAreAllTheArrowsReach) {
  TFakeShell shell;
  TFakeBoard board;
  TFourMoves game(board.board);
  TKeyCursor cursor;
  cursor.Keep(game, {3, 2});
  EXPECT_EQ(game.shown, 3);
  const int keys[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left};
  const int shown[] = {2, 3, 2, 3, 2};
  for (size_t i = 0; i < std::size(keys); ++i) {
    cursor.HandleKey(game, game.KeyMovePieces(), keys[i]);
    EXPECT_EQ(game.shown, shown[i]) << "after key " << i + 1;
  }
}

}  // namespace

namespace {

// A key move of a game whose pieces are dragged is played as a finished
// drag puts its piece down, by the move's value, never by replaying the
// gesture: shown first or not, the game is in the position the move leads
// to and tells of one move, and the board ends exactly as a fresh drawing of
// that position (no ring left in the start cell, nothing else touched).
TEST(KeyMovesByValue, EveryDraggedGameEndsAsAFreshDrawingOfTheMovesPosition) {
  for (uint8_t type = 1; type <= 7; ++type)
    for (const bool shownFirst : {false, true}) {
      SCOPED_TRACE(testing::Message() << "game " << type + 1 << (shownFirst ? ", shown first" : ""));
      zam::RandSeed(20261212 + type);
      TFakeShell shell;
      TFakeBoard screen;
      const std::unique_ptr<TGameModule> game = MakeGame(type, screen.board);
      ASSERT_NE(game, nullptr);
      game->PrepareBoard();
      game->NewPosition(0);
      const int count = game->KeyMoveCount();
      ASSERT_GT(count, 0);
      for (const int index : {0, count - 1}) {
        const TSavedPosition start = game->SavePosition();
        const TSavedPosition after = game->MoveValues().at(size_t(index)).after;
        if (shownFirst) game->ShowKeyMove(index);
        shell.events.clear();
        shell.PlayKeyMove(*game, index);
        EXPECT_EQ(shell.events, std::vector<ControllerEvent>{ControllerEvent::EvPlayerMoved});
        EXPECT_EQ(game->SavePosition(), after) << "move " << index;

        // Game 5's ring cells overlap their neighbours and game 8 keeps the
        // coins that left the row on a pile: their boards after a move differ
        // from a fresh drawing after a mouse drag too. Their moves are judged
        // by the position and the events alone.
        const bool comparable = type != 4 && type != 7;
        if (!comparable) {
          ASSERT_TRUE(game->RestorePosition(start));
          continue;
        }
        TFakeShell freshShell;
        TFakeBoard freshScreen;
        const std::unique_ptr<TGameModule> fresh = MakeGame(type, freshScreen.board);
        fresh->PrepareBoard();
        ASSERT_TRUE(fresh->RestorePosition(after));
        EXPECT_TRUE(screen.board.BackgroundBitmap.Image() == freshScreen.board.BackgroundBitmap.Image())
            << "move " << index;
        EXPECT_TRUE(screen.board.ComposeBitmap.Image() == freshScreen.board.ComposeBitmap.Image())
            << "move " << index;
        ASSERT_TRUE(game->RestorePosition(start));  // the next move from the same start
      }
    }
}

// Game 9: the cans a key move shows are the ones knocked over, also while
// the mouse pointer rests on the ball (a key move once replayed as a click
// grabbed the ball there and threw it instead).
TEST(KeyMovesByValue, Game9KnocksOverTheCansShownWhileThePointerRestsOnTheBall) {
  zam::RandSeed(20261213);
  TFakeShell shell;
  TFakeBoard screen;
  const std::unique_ptr<TGameModule> game = MakeGame(8, screen.board);
  ASSERT_NE(game, nullptr);
  game->PrepareBoard();
  game->NewPosition(0);
  const int last = game->KeyMoveCount() - 1;
  ASSERT_GE(last, 0);
  const TSavedPosition after = game->MoveValues().at(size_t(last)).after;
  shell.Mouse(*game, Move(20, 370));  // onto the ball, which rests at the lane's left end
  ASSERT_EQ(shell.cursor, Qt::PointingHandCursor);
  game->ShowKeyMove(last);
  shell.PlayKeyMove(*game, last);
  EXPECT_EQ(shell.events, std::vector<ControllerEvent>{ControllerEvent::EvPlayerMoved});
  EXPECT_FALSE(game->Busy()) << "no ball thrown";
  EXPECT_EQ(game->SavePosition(), after);
}

}  // namespace
