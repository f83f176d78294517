// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/keycursor.h"

#include <algorithm>
#include <functional>

#include "games/GameModule.h"

TKeyCursor::TAnswer TKeyCursor::HandleKey(TGameModule& game, const std::vector<int>& pieces,
                                          int key) {
  const bool noMoves = pieces.empty();
  switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Up: {
      if (noMoves) return {true};
      const int direction = key == Qt::Key_Right || key == Qt::Key_Down ? +1 : -1;
      const bool acrossPieces = key == Qt::Key_Down || key == Qt::Key_Up;
      if (!kept_.empty())
        index_ = StepKept(direction);
      else
        index_ = Step(pieces, direction, acrossPieces);
      game.ShowKeyMove(index_);
      return {true};
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (index_ < 0) {
        // Nothing shown yet: the first press shows the first move, as the
        // right arrow would.
        if (noMoves) return {true};
        index_ = kept_.empty() ? Step(pieces, +1, false) : kept_.front();
        game.ShowKeyMove(index_);
        return {true};
      } else {
        const int index = index_;
        index_ = -1;
        kept_.clear();
        return {true, index};
      }
    case Qt::Key_Escape:
      Drop(game);
      return {true};
    default:
      return {false};
  }
}

// The moves in the order left and right walk them: piece by piece (in the
// order of the pieces' numbers), within a piece as the rules list them.
static std::vector<int> WalkOrder(const std::vector<int>& pieces) {
  std::vector<int> order(pieces.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return pieces[size_t(a)] < pieces[size_t(b)]; });
  return order;
}

int TKeyCursor::Step(const std::vector<int>& pieces, int direction, bool acrossPieces) const {
  const std::vector<int> order = WalkOrder(pieces);
  const int n = int(order.size());
  const auto at = std::find(order.begin(), order.end(), index_);
  const int k = at == order.end() ? -1 : int(at - order.begin());
  const bool onePiece =
      std::adjacent_find(pieces.begin(), pieces.end(), std::not_equal_to<>()) == pieces.end();
  if (!acrossPieces || onePiece) {
    // The next or previous move, round from the last to the first.
    if (direction > 0) return order[size_t((k + 1) % n)];
    return order[size_t(k <= 0 ? n - 1 : k - 1)];
  }
  // The first move of the next or previous piece; from no move shown, of the
  // first or the last piece.
  int j;
  if (k < 0) {
    j = direction > 0 ? 0 : n - 1;
  } else {
    const int piece = pieces[size_t(index_)];
    j = k;
    while (pieces[size_t(order[size_t(j)])] == piece) j = (j + direction + n) % n;
  }
  const int target = pieces[size_t(order[size_t(j)])];
  while (j > 0 && pieces[size_t(order[size_t(j - 1)])] == target) --j;
  return order[size_t(j)];
}

int TKeyCursor::StepKept(int direction) const {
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
