// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's move cursor, one piece for all nine games: left and right
// step through the player's legal moves as the game's rules list them, piece
// by piece, up and down go to the first move of the next or previous piece
// (in a game of one piece they step like left and right), the
// game shows the move under the cursor as it marks a chosen piece, Enter or
// Space plays it through the same path as the mouse, Escape takes it away.
// A wrong move cannot be made this way: only legal moves are offered.
#pragma once

#include <vector>

class TGameModule;

class TKeyCursor {
 public:
  // One key (a Qt::Key code) while the player is to move; whether it was
  // one of the cursor's keys.
  bool HandleKey(TGameModule& game, int key);
  // Shows move `index` of the game's key moves, ready for Enter.
  void Point(TGameModule& game, int index);
  // Shows the first of `moves` (key move indices), and until the move is
  // played or the cursor dropped the arrows step through these alone.
  void Keep(TGameModule& game, const std::vector<int>& moves);
  // Takes the move shown away, leaving the board as it was.
  void Drop(TGameModule& game);
  // The move shown, or -1; the moves kept (empty: all moves).
  int Index() const { return index_; }
  const std::vector<int>& Kept() const { return kept_; }

 private:
  // The next or previous move (the first move of the next or previous
  // piece, across pieces) for moves that move `pieces`.
  int Step(const std::vector<int>& pieces, int direction, bool acrossPieces) const;
  // The next or previous of the moves kept.
  int StepKept(int direction) const;

  int index_ = -1;
  std::vector<int> kept_;
};
