// SPDX-License-Identifier: GPL-3.0-or-later
// Stand-ins for the controller and the board screen around a game module
// under test. The shell plays the controller's part for the module's
// entries: what each entry ended is kept as the event the controller raises
// for it, and after each entry the move timer and the board cursor are read
// as the controller reads them. The board's screen keeps what each flush put
// there.
#pragma once

#include <vector>

#include "drawing/Unit2.h"
#include "games/GameModule.h"

class TFakeShell final {
 public:
  void Mouse(TGameModule& m, const TBoardInput& input) { Note(m, m.HandleMouse(input)); }
  void Tick(TGameModule& m) { Note(m, m.TimerStep()); }
  void StartComputerMove(TGameModule& m) {
    m.StartComputerMove();
    Note(m, TMoveEnd::None);
  }
  void PlayKeyMove(TGameModule& m, int index) { Note(m, m.PlayKeyMove(index)); }

  std::vector<ControllerEvent> events;
  bool timer = false;
  Qt::CursorShape cursor = Qt::ArrowCursor;

 private:
  void Note(const TGameModule& m, TMoveEnd end) {
    if (end == TMoveEnd::PlayerMoved) events.push_back(ControllerEvent::EvPlayerMoved);
    if (end == TMoveEnd::WrongMove) events.push_back(ControllerEvent::EvWrongMove);
    if (end == TMoveEnd::ComputerMoved) events.push_back(ControllerEvent::EvComputerMoved);
    timer = m.Animating();
    cursor = m.BoardCursor();
  }
};

// A board whose screen is a bitmap of its own: FlushScreen copies the
// changed rectangle there, a repaint copies all of ComposeBitmap.
class TFakeBoard final : private TBoardScreen {
 public:
  TFakeBoard() { screen.FillRect(screen.ClipRect(), 0x000000); }
  void ShowBoard(const TXBitmap& compose, const TRect& r) override {
    screen.CopyRect(r.Left, r.Top, compose, r);
    ++shown;
  }
  void RepaintBoard() override {
    screen.CopyRect(0, 0, board.ComposeBitmap, board.ComposeBitmap.ClipRect());
    ++repaints;
  }

  TBoard board{this};
  TXBitmap screen{TBoard::kWidth, TBoard::kHeight};
  int shown = 0, repaints = 0;
};

inline TBoardInput Press(int x, int y) { return {TInputKind::Press, x, y}; }
inline TBoardInput Move(int x, int y) { return {TInputKind::Move, x, y}; }
inline TBoardInput Release(int x, int y) { return {TInputKind::Release, x, y}; }
