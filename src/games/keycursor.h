// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's move cursor, one piece for all nine games: the arrow keys
// step through the player's legal moves as the game's rules list them, the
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
  // The move shown, or -1.
  int Index() const { return index_; }

 private:
  // The next or previous move the arrows show: of all moves, or of the
  // moves kept.
  int Step(int count, int direction) const;

  int index_ = -1;
  std::vector<int> kept_;
};
