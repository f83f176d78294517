// SPDX-License-Identifier: GPL-3.0-or-later
// The move cursor over a game whose moves are listed out of piece order, as
// game 9 lists them (every single can, then every pair): cans standing in
// places 0, 1 and 3 give the moves can 0, can 1, can 3, cans 0-1, in two
// groups, {0, 1} and {3}.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "games/GameModule.h"
#include "games/fake_shell.h"
#include "games/keycursor.h"

namespace {

// A module that lists four moves with the pieces above and records what
// the cursor shows and plays.
class TFourMoves final : public TGameModule {
 public:
  TFourMoves(TGameShell& shell, TBoard& board) : TGameModule(shell, board, 0) {}
  void PrepareBoard() override {}
  void NewPosition() override {}
  void StartComputerMove() override {}
  void TimerStep() override {}
  void HandleMouse(const TBoardInput&) override {}
  bool IsGameOver() override { return false; }
  int KeyMoveCount() const override { return 4; }
  std::vector<int> KeyMovePieces() const override { return {0, 0, 3, 0}; }
  void ShowKeyMove(int index) override { shown = index; }
  void PlayKeyMove(int index) override { played = index; }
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
  TFourMoves game(shell, board.board);
  TKeyCursor cursor;
  const TCase& c = GetParam();
  ASSERT_EQ(c.keys.size(), c.shown.size());
  for (size_t i = 0; i < c.keys.size(); ++i) {
    EXPECT_TRUE(cursor.HandleKey(game, c.keys[i]));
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
  TFourMoves game(shell, board.board);
  TKeyCursor cursor;
  cursor.Keep(game, {3, 2});
  EXPECT_EQ(game.shown, 3);
  const int keys[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left};
  const int shown[] = {2, 3, 2, 3, 2};
  for (size_t i = 0; i < std::size(keys); ++i) {
    cursor.HandleKey(game, keys[i]);
    EXPECT_EQ(game.shown, shown[i]) << "after key " << i + 1;
  }
}

}  // namespace
