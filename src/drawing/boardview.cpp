// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/boardview.h"

// Copies rect r of the composed picture to the same place on the box's surface, then shows only
// that rect.
void TBoardView::ShowBoard(const TXBitmap& compose, const TRect& r) {
  box_.Surface().CopyRect(r.Left, r.Top, compose, r);
  box_.Show(r);
}

void TBoardView::RepaintBoard() { box_.Invalidate(); }

// Copies the whole composed picture to the surface without showing it.
void TBoardView::PaintAll() {
  box_.Surface().CopyRect(0, 0, board_.ComposeBitmap, board_.ComposeBitmap.ClipRect());
}
