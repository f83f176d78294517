// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/slide.h"

#include "drawing/Unit2.h"

void TSlide::Start(const TRect& r, const TXBitmap& sprite) {
  rect_ = r;
  sprite_ = &sprite;
}

TMoveEnd TSlide::Tick() {
  if (!sprite_) return TMoveEnd::None;
  // The piece's old place is in the erase area already: the last tick marked
  // it, and before the first tick the piece's cell was emptied.
  compositor_.RestoreBackground();
  rect_ = board_.NextRect(rect_);
  compositor_.ComposeBitmap.Draw(rect_.Left, rect_.Top, *sprite_);
  compositor_.MarkDirty(rect_);
  compositor_.FlushScreen();
  if (!board_.Arrived(rect_)) return TMoveEnd::None;
  sprite_ = nullptr;
  board_.Land();
  return TMoveEnd::ComputerMoved;
}
