// SPDX-License-Identifier: GPL-3.0-or-later
// The board's screen: the paint box the board is shown in. A flush of the
// board copies the changed part of its composed picture into the box's
// surface and shows it; a repaint paints the whole box again from it.
#pragma once

#include "drawing/PaintBox.h"
#include "drawing/Unit2.h"

class TBoardView final : public TBoardScreen {
 public:
  TBoardView(TPaintBox& box, const TBoard& board) : box_(box), board_(board) {}

  void ShowBoard(const TXBitmap& compose, const TRect& r) override;
  void RepaintBoard() override;
  // The board's whole composed picture into the box's surface: what the box
  // paints when the window system asks.
  void PaintAll();

 private:
  TPaintBox& box_;
  const TBoard& board_;
};
