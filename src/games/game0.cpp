// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game0.h"

#include "drawing/Unit2.h"
#include "games/movevalues.h"
#include "games/position_text.h"

namespace {
constexpr uint32_t kGround = 0xD3FFFF;   // pale yellow
constexpr uint32_t kOutline = 0x0000C0;  // dark red
constexpr uint32_t kFill = 0x0080FF;     // orange
constexpr uint32_t kCross = 0x0000FF;    // red
}  // namespace

namespace game0 {

TRect BlockRect(int column, int row) {
  const int left = column == 1 ? 250 : 330, top = (12 - row) * 40;
  return {left, top, left + 60, top + 40};
}

THit HitBlock(const TPosition& p, int x, int y) {
  int column = 0;
  if (255 < x && x < 300) column = 1;
  if (335 < x && x < 380) column = 2;
  int row = 0;
  if (y >= 0 && y % 40 >= 6) row = 12 - y / 40;
  const bool found = column != 0 && row >= 1 && row <= p.ColumnHeights[column - 1];
  return {found, column, row};
}

}  // namespace game0

using namespace game0;

void TGame0::DrawBlock(int column, int row) {
  TXBitmap& b = board_.BackgroundBitmap;
  const TRect r = BlockRect(column, row);
  b.SetPenColor(kOutline);
  b.SetFillColor(kFill);
  b.SetPenLevel(0);
  b.SetFillLevel(0);
  b.SetDashStyle(0);
  b.Filled = true;
  b.SetPenWidth(2);
  b.RoundRect(r.Left + 1, r.Top + 1, r.Right - 2, r.Bottom - 2, 0);
  board_.AddErase(r);
}

void TGame0::EraseBlock(int column, int row) {
  const TRect r = BlockRect(column, row);
  board_.BackgroundBitmap.FillRect(r, kGround);
  board_.AddErase(r);
}

void TGame0::CrossBlock(int column, int row) {
  TXBitmap& b = board_.BackgroundBitmap;
  const TRect r = BlockRect(column, row);
  b.SetPenWidth(3);
  b.SetPenColor(kCross);
  b.Line(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3);
  board_.AddErase(b.ChangedRect());
  b.Line(r.Left + 3, r.Bottom - 3, r.Right - 3, r.Top + 3);
  board_.AddErase(b.ChangedRect());
}

void TGame0::PrepareBoard() {
  board_.BackgroundBitmap.FillRect(
      {0, 0, board_.BackgroundBitmap.Width(), board_.BackgroundBitmap.Height()}, kGround);
  for (int column = 1; column <= 2; ++column)
    for (int row = 1; row <= 11; ++row) DrawBlock(column, row);
  board_.ShowBackground();
}

void TGame0::NewPosition(uint8_t) { SetPosition(RandomStart(zam::ProgramRandom())); }

void TGame0::SetPosition(const TPosition& p) {
  pos_ = p;
  for (int column = 1; column <= 2; ++column)
    for (int row = 1; row <= kMaxHeight; ++row)
      if (row <= pos_.ColumnHeights[column - 1])
        DrawBlock(column, row);
      else
        EraseBlock(column, row);
  board_.RestoreBackground();
  board_.FlushScreen();
  pressed_ = false;
  // No hover on the new position: the arrow, whatever the pointer last left.
  hoverValid_ = false;
  hand_ = false;
}

void TGame0::CrossBlocks() {
  for (int row = selRow_; row <= pos_.ColumnHeights[selColumn_ - 1]; ++row)
    CrossBlock(selColumn_, row);
  board_.RestoreBackground();
  board_.FlushScreen();
}

void TGame0::TakeBlocks() {
  const int height = pos_.ColumnHeights[selColumn_ - 1];
  for (int row = selRow_; row <= height; ++row) EraseBlock(selColumn_, row);
  board_.RestoreBackground();
  board_.FlushScreen();
}

TMoveEnd TGame0::HandleMouse(const TBoardInput& input) {
  const int MouseX = input.MouseX, MouseY = input.MouseY;
  switch (input.MouseAction) {
    case TInputKind::Move: {
      if (pressed_) break;
      const THit hit = HitBlock(pos_, MouseX, MouseY);
      if (hit.found) {
        selColumn_ = hit.column;
        selRow_ = hit.row;
      }
      if (!hoverValid_ && hit.found) hand_ = true;
      if (hoverValid_ && !hit.found) hand_ = false;
      hoverValid_ = hit.found;
      break;
    }
    case TInputKind::Press:
      // The hover test is repeated at the press, so a press without a
      // movement since the last move cannot act on a block that is gone.
      if (hoverValid_ && HitBlock(pos_, MouseX, MouseY).found) {
        const THit hit = HitBlock(pos_, MouseX, MouseY);
        PressBlock(hit.column, hit.row);
      }
      break;
    case TInputKind::Release:
      return ReleaseBlocks();
    default:
      break;
  }
  return TMoveEnd::None;
}

// The press on a block: it and all above it crossed.
void TGame0::PressBlock(int column, int row) {
  selColumn_ = column;
  selRow_ = row;
  pressed_ = true;
  CrossBlocks();
}

// The end of a click: the blocks pressed are taken when the rules confirm
// the move, the selected block and all above it.
TMoveEnd TGame0::ReleaseBlocks() {
  hand_ = false;
  const bool wasPressed = pressed_;
  pressed_ = false;
  const TMove move{uint8_t(selColumn_),
                   uint8_t(pos_.ColumnHeights[selColumn_ - 1] - selRow_ + 1)};
  if (!wasPressed || !IsLegal(pos_, move)) return TMoveEnd::None;
  TakeBlocks();
  pos_ = Apply(pos_, move);
  return TMoveEnd::PlayerMoved;
}

void TGame0::StartComputerMove() {
  const TMove move = ComputerMove(pos_, zam::ProgramRandom());
  computerMoveText_ = position_text::DescribeComputer(pos_, move);
  compColumn_ = move.column;
  toTake_ = move.count;
  ticks_ = 0;
  moving_ = true;
}

TMoveEnd TGame0::TimerStep() {
  if (!moving_) return TMoveEnd::None;  // a tick with no computer move under way
  if (toTake_ == 0) {
    moving_ = false;
    return TMoveEnd::ComputerMoved;
  }
  ++ticks_;
  const int height = pos_.ColumnHeights[compColumn_ - 1];
  if (ticks_ == 20) {
    CrossBlock(compColumn_, height);
  } else if (ticks_ == 30) {
    EraseBlock(compColumn_, height);
    ticks_ = 10;
    --toTake_;
    pos_ = Apply(pos_, {uint8_t(compColumn_), 1});
  } else {
    return TMoveEnd::None;
  }
  board_.RestoreBackground();
  board_.FlushScreen();
  return TMoveEnd::None;
}

bool TGame0::IsGameOver() { return IsFinal(pos_); }

// ---- keyboard play -------------------------------------------------------------

// The crossed blocks drawn as they were before the press.
void TGame0::UncrossBlocks() {
  for (int row = selRow_; row <= pos_.ColumnHeights[selColumn_ - 1]; ++row) {
    EraseBlock(selColumn_, row);
    DrawBlock(selColumn_, row);
  }
  board_.RestoreBackground();
  board_.FlushScreen();
}

int TGame0::KeyMoveCount() const { return int(LegalMoves(pos_).size()); }

// A move is shown as a press on its lowest block shows it: that block and
// all above it crossed, the pointer taken to be on it.
void TGame0::ShowKeyMove(int index) {
  if (pressed_) {
    UncrossBlocks();
    pressed_ = false;
    hand_ = false;
  }
  if (index < 0) return;
  const TMove m = LegalMoves(pos_).at(size_t(index));
  if (!hoverValid_) hand_ = true;
  hoverValid_ = true;
  PressBlock(m.column, pos_.ColumnHeights[m.column - 1] - m.count + 1);
}

// A key move is played as a click on its lowest block ends.
TMoveEnd TGame0::PlayKeyMove(int index) {
  ShowKeyMove(index);
  return ReleaseBlocks();
}

std::vector<int> TGame0::KeyMovePieces() const {
  return movevalues::Pieces(LegalMoves(pos_), [](const TMove& m) { return m.column; });
}

std::string TGame0::Describe() const { return position_text::Describe(pos_); }

std::string TGame0::DescribeKeyMove(int index) const {
  return position_text::Describe(pos_, LegalMoves(pos_).at(size_t(index)));
}

std::vector<TMoveValue> TGame0::MoveValues() const {
  return movevalues::Of(pos_, LegalMoves(pos_), Apply, IsGood);
}

bool TGame0::PositionIsGood() const { return IsGood(pos_); }

TSavedPosition TGame0::SavePosition() const { return movevalues::Save(pos_); }

bool TGame0::RestorePosition(const TSavedPosition& saved) {
  TPosition p;
  if (!movevalues::Load(saved, p) || p.ColumnHeights[0] > kMaxHeight ||
      p.ColumnHeights[1] > kMaxHeight)
    return false;
  SetPosition(p);
  return true;
}
