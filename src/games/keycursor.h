// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's move cursor, one piece for all nine games: left and right
// step through the player's legal moves as the game's rules list them, piece
// by piece, up and down go to the first move of the next or previous piece
// (in a game of one piece they step like left and right), the
// game shows the move under the cursor as it marks a chosen piece, Enter or
// Space hands it back to be played, Escape takes it away. A wrong move
// cannot be made this way: only legal moves are offered.
//
// The cursor plays nothing itself: the controller, which alone applies the
// player's moves, plays the move a key hands back.
#pragma once

#include <vector>

class TGameModule;

class TKeyCursor {
 public:
  // What a key did: whether it was one of the cursor's keys, and the key
  // move to play (Enter on a move shown), or -1. The cursor is used up by
  // then: the move shown is the one to play.
  struct TAnswer {
    bool handled = false;
    int play = -1;
  };
  // One key (a Qt::Key code) while the player is to move, with the piece of
  // each of the player's legal moves (KeyMovePieces; as many as there are
  // moves) as the controller keeps them for the turn.
  TAnswer HandleKey(TGameModule& game, const std::vector<int>& pieces, int key);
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
