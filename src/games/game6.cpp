// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game6.h"

#include "drawing/Unit2.h"
#include "drawing/pieces.h"
#include "games/coinrow.h"
#include "games/movevalues.h"
#include "games/position_text.h"

using namespace game6;
using coinrow::CellRect;
using coinrow::EraseCell;
using coinrow::HitCell;

// EraseCell runs first so the image lands in an emptied cell. The image goes into the background
// bitmap rather than the picture, so it stays in place whenever the background is restored over
// the cell.
void TGame6::DrawInCell(int column, const TXBitmap& image) {
  EraseCell(board_, column);
  const TRect r = CellRect(column);
  board_.BackgroundBitmap.Draw(r.Left, r.Top, image);
  board_.AddErase(r);
  board_.RestoreBackground();
  board_.FlushScreen();
}

void TGame6::PrepareBoard() {
  coinrow::DrawGround(board_, 0xF3FFFF);
  TXBitmap& b = board_.BackgroundBitmap;
  b.Line(0, 220, 640, 220);
  b.Line(0, 260, 640, 260);
  // The row spans y 220 to 260. Stepping x by 40 from 0 through 640 draws 17 walls, which bound 16
  // cells of 40 pixels.
  for (int x = 0; x <= 640; x += 40) b.Line(x, 220, x, 260);
  board_.ShowBackground();
}

void TGame6::NewPosition(uint8_t level) {
  SetPosition(RandomStart(level, zam::ProgramRandom()));
}

void TGame6::SetPosition(const TPosition& p) {
  pos_ = p;
  // All 16 cells are emptied before the coins are drawn, so nothing of the previous position stays
  // in the background.
  for (int c = 0; c < 16; ++c) EraseCell(board_, c);
  // A slot whose column is negative lies left of the board and is not drawn; RestorePosition
  // accepts columns down to -4.
  for (int8_t column : pos_.CoinColumn)
    if (column >= 0) DrawInCell(column, PieceImages().CoinSprite);
  board_.RestoreBackground();
  board_.FlushScreen();
  // drag_ starts from its reset state on the new position.
  drag_.Reset();
}

void TGame6::StartComputerMove() {
  target_ = ComputerMove(pos_, zam::ProgramRandom());
  computerMoveText_ = position_text::DescribeComputer(pos_, target_);
  // Slots count from 1, so slot 6's column is CoinColumn[5].
  const int column = pos_.CoinColumn[target_.slot - 1];
  EraseCell(board_, column);  // off the background; the screen still shows it
  slide_.Start(CellRect(column), PieceImages().CoinSprite);
}

// ---- the player's drag ---------------------------------------------------------

int TGame6::PieceAt(int x, int y) const {
  const int column = HitCell(x, y);
  if (column < 0) return -1;
  // Only slots 2 to 6 can be picked up. A press on slot 1's cell gives -1, as an empty cell does.
  for (int k = 2; k <= 6; ++k)
    if (pos_.CoinColumn[k - 1] == column) return k;
  return -1;
}

// The pointer's offset inside its cell, in a row that starts at y 220: a press at (95, 250) gives
// (15, 30).
TPoint TGame6::GrabOffset(int, int x, int y) const { return {x % 40, (y - 220) % 40}; }

void TGame6::SetTracks(int slot) {
  const int left = pos_.CoinColumn[slot - 2];
  // The track runs at y 220 from 15 pixels into the slot's own cell, leftwards to 25 pixels into
  // the cell of the slot before it, or to -15 when that slot is off the board. Slot 3 at column 5,
  // with slot 2 at column 1, gives x 215 down to 65.
  track_ = {40 * pos_.CoinColumn[slot - 1] + 15, 220, left >= 0 ? 40 * left + 25 : -15, 220};
}

bool TGame6::OnTrack(int x, int y) const { return TrackTest(x, y, track_, 15); }

void TGame6::LiftPiece(int slot) {
  EraseCell(board_, pos_.CoinColumn[slot - 1]);
  // The start cell shows the ring sprite while the coin is dragged.
  DrawInCell(pos_.CoinColumn[slot - 1], PieceImages().RingSprite);
}

const TXBitmap& TGame6::Sprite(int) const { return PieceImages().CoinSprite; }

void TGame6::ClearStart(int slot) { EraseCell(board_, pos_.CoinColumn[slot - 1]); }

bool TGame6::DropPiece(int slot, TPoint p) {
  // p is the sprite's top-left corner, since SpriteTopLeft passes it unchanged, so adding 20 tests
  // the middle of a 40-pixel cell.
  const int column = HitCell(p.x + 20, p.y + 20);
  const TMove move{uint8_t(slot), int8_t(column)};
  // A drop outside every cell, or an illegal move, returns false and leaves pos_ and the board
  // unchanged.
  if (column < 0 || !IsLegal(pos_, move)) return false;
  PutDown(move);
  return true;
}

// The player's legal move: the coin put down in its cell.
void TGame6::PutDown(const TMove& move) {
  // DrawInCell takes the column from the move itself, so drawing before Apply updates pos_ still
  // shows the coin in its new cell.
  DrawInCell(move.column, PieceImages().CoinSprite);
  board_.MarkDirty(CellRect(move.column));
  pos_ = Apply(pos_, move);
}

// pos_ still holds the coin's old column, so the coin is redrawn where it started.
void TGame6::PutBack(int slot) { DrawInCell(pos_.CoinColumn[slot - 1], PieceImages().CoinSprite); }

// ---- the computer's slide -----------------------------------------------------------

bool TGame6::Arrived(const TRect& r) const {
  // Adding 20 takes the sliding rectangle's middle, so the slide ends once that point falls in the
  // target cell by HitCell's reckoning.
  return HitCell(r.Left + 20, r.Top + 20) == target_.column;
}

void TGame6::Land() {
  // pos_ takes the move first. The coin is then drawn into the background at the target cell,
  // where later restores keep it.
  pos_ = Apply(pos_, target_);
  board_.RestoreBackground();
  DrawInCell(target_.column, PieceImages().CoinSprite);
  board_.RestoreBackground();
  board_.FlushScreen();
}

// ---- keyboard play -------------------------------------------------------------

int TGame6::KeyMoveCount() const { return int(game6::LegalMoves(pos_).size()); }

TGameModule::TKeyGesture TGame6::KeyGesture(int index) const {
  // at() throws std::out_of_range for an index past the legal moves. The gesture runs from the
  // centre of the slot's cell to the centre of the target cell.
  const game6::TMove m = game6::LegalMoves(pos_).at(size_t(index));
  return {coinrow::CellCentre(pos_.CoinColumn[m.slot - 1]), coinrow::CellCentre(m.column)};
}

std::vector<int> TGame6::KeyMovePieces() const {
  // Each move's piece is its slot number, the same numbers PieceAt hands to the drag.
  return movevalues::Pieces(game6::LegalMoves(pos_), [](const game6::TMove& m) { return m.slot; });
}

std::string TGame6::Describe() const { return position_text::Describe(pos_); }

int TGame6::KeyPiece(int index) const { return game6::LegalMoves(pos_).at(size_t(index)).slot; }

void TGame6::LandKeyMove(int index) { PutDown(game6::LegalMoves(pos_).at(size_t(index))); }

std::string TGame6::DescribeKeyMove(int index) const {
  return position_text::Describe(pos_, game6::LegalMoves(pos_).at(size_t(index)));
}

std::vector<TMoveValue> TGame6::MoveValues() const {
  return movevalues::Of(pos_, game6::LegalMoves(pos_), game6::Apply, game6::IsGood);
}

bool TGame6::PositionIsGood() const { return game6::IsGood(pos_); }

TSavedPosition TGame6::SavePosition() const { return movevalues::Save(pos_); }

bool TGame6::RestorePosition(const TSavedPosition& saved) {
  game6::TPosition p;
  if (!movevalues::Load(saved, p)) return false;
  // The slots in ascending order, from the left wall's -4 to the last cell.
  for (int i = 0; i < 6; ++i)
    if (p.CoinColumn[i] < -4 || p.CoinColumn[i] > 15 ||
        (i > 0 && p.CoinColumn[i] <= p.CoinColumn[i - 1]))
      return false;
  // Only a position that passes every check is shown; a rejected one leaves pos_ and the board as
  // they were. Columns {-4, -1, 0, 3, 7, 15} pass, while two equal columns fail the ascending
  // test.
  SetPosition(p);
  return true;
}
