// SPDX-License-Identifier: GPL-3.0-or-later
// What a game module does where it does not say otherwise.
#include "games/GameModule.h"

#include "games/drag.h"

// The drag games: the gesture held over its target shows the move; the
// move is played as a drag ends, the piece put down by its value.
void TGameModule::ShowKeyMove(int index) {
  TDrag* drag = KeyDrag();
  if (!drag) return;
  if (index < 0) {
    drag->Cancel();
    return;
  }
  const TKeyGesture g = KeyGesture(index);
  drag->Hold(g.from, g.to);
}

TMoveEnd TGameModule::PlayKeyMove(int index) {
  TDrag* drag = KeyDrag();
  if (!drag) return TMoveEnd::None;
  return drag->Play(KeyPiece(index), [this, index] { LandKeyMove(index); });
}
