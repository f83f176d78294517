// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's view of a game's rules, shared by the modules: a position as
// bytes and back, the legal moves as values with the rules' verdict, and the
// piece each move moves.
#pragma once

#include <cstring>
#include <type_traits>
#include <vector>

#include "games/GameModule.h"

namespace movevalues {

template <class P>
TSavedPosition Save(const P& p) {
  static_assert(std::is_trivially_copyable_v<P>);
  TSavedPosition bytes(sizeof(P));
  std::memcpy(bytes.data(), &p, sizeof(P));
  return bytes;
}

// False where the bytes are not the size of a position of this kind.
template <class P>
bool Load(const TSavedPosition& bytes, P& p) {
  static_assert(std::is_trivially_copyable_v<P>);
  if (bytes.size() != sizeof(P)) return false;
  std::memcpy(&p, bytes.data(), sizeof(P));
  return true;
}

// Each move in `moves` as the position `apply` makes of p and whether
// `good` calls that position good.
template <class P, class M, class Apply, class Good>
std::vector<TMoveValue> Of(const P& p, const std::vector<M>& moves, Apply apply, Good good) {
  std::vector<TMoveValue> values;
  values.reserve(moves.size());
  for (const M& m : moves) {
    const P after = apply(p, m);
    values.push_back({Save(after), good(after)});
  }
  return values;
}

// For each move in `moves`, the piece `pieceOf` says it moves.
template <class M, class PieceOf>
std::vector<int> Pieces(const std::vector<M>& moves, PieceOf pieceOf) {
  std::vector<int> pieces;
  pieces.reserve(moves.size());
  for (const M& m : moves) pieces.push_back(int(pieceOf(m)));
  return pieces;
}

}  // namespace movevalues
