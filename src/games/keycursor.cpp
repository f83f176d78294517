// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/keycursor.h"

#include "games/GameModule.h"

bool TKeyCursor::HandleKey(TGameModule& game, int key) {
  const int count = game.KeyMoveCount();
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      if (count == 0) return true;
      index_ = Step(count, +1);
      game.ShowKeyMove(index_);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
      if (count == 0) return true;
      index_ = Step(count, -1);
      game.ShowKeyMove(index_);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (index_ < 0) {
        // Nothing shown yet: the first press shows the first move.
        if (count == 0) return true;
        index_ = 0;
        game.ShowKeyMove(index_);
      } else {
        // The cursor is used up before the move, which may end the turn
        // and call back into the shell.
        const int index = index_;
        index_ = -1;
        kept_.clear();
        game.PlayKeyMove(index);
      }
      return true;
    case Qt::Key_Escape:
      Drop(game);
      return true;
    default:
      return false;
  }
}

int TKeyCursor::Step(int count, int direction) const {
  if (kept_.empty()) {
    if (direction > 0) return (index_ + 1) % count;
    return index_ <= 0 ? count - 1 : index_ - 1;
  }
  const int n = int(kept_.size());
  int k = 0;
  while (k < n && kept_[size_t(k)] != index_) ++k;
  if (k == n) return kept_.front();
  return kept_[size_t((k + direction + n) % n)];
}

void TKeyCursor::Point(TGameModule& game, int index) {
  if (index < 0 || index >= game.KeyMoveCount()) return;
  kept_.clear();
  index_ = index;
  game.ShowKeyMove(index_);
}

void TKeyCursor::Keep(TGameModule& game, const std::vector<int>& moves) {
  kept_.clear();
  const int count = game.KeyMoveCount();
  for (int i : moves)
    if (i >= 0 && i < count) kept_.push_back(i);
  if (kept_.empty()) return;
  index_ = kept_.front();
  game.ShowKeyMove(index_);
}

void TKeyCursor::Drop(TGameModule& game) {
  kept_.clear();
  if (index_ < 0) return;
  index_ = -1;
  game.ShowKeyMove(-1);
}
