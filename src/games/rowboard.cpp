// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/rowboard.h"

#include "drawing/Unit2.h"
#include "drawing/pieces.h"
#include "games/movevalues.h"
#include "games/position_text.h"

namespace rowboard {

namespace {
// kGround fills the whole bitmap, kStrip fills the rows' strip and each emptied cell, and kGrid is
// the pen for the cell lines.
constexpr uint32_t kGround = 0xD3FFFF;
constexpr uint32_t kStrip = 0xF3FFFF;
constexpr uint32_t kGrid = 0x000080;
}  // namespace

// Cells are 40 px squares. Columns count from 0 at x = 0, and rows count from 1 at firstTop. With
// firstTop 200, column 3 of row 2 is {120, 240, 160, 280}.
TRect CellRect(const TRowGeometry& g, int column, int row) {
  const int top = g.firstTop + 40 * (row - 1);
  return {40 * column, top, 40 * column + 40, top + 40};
}

bool HitCell(const TRowGeometry& g, int x, int y, int& column, int& row) {
  int c = x / 40;
  // x = 640 gives column 16 and is folded back to 15, but its offset of 0 still fails the
  // inner-part test below.
  if (c == 16) c = 15;
  // Division truncates toward zero, so a point up to 39 px above firstTop still gives r = 1. Its
  // negative fy rejects it.
  const int r = (y - g.firstTop) / 40 + 1;
  const int fx = x % 40, fy = (y - g.firstTop) % 40;
  // A point within 6 px of a cell's border misses. x = 126 gives column 3 with fx 6 and is a hit;
  // x = 125 gives fx 5 and is a miss.
  if (c < 0 || c > 15 || r < 1 || r > g.rows || fx < 6 || fx > 34 || fy < 6 || fy > 34)
    return false;
  // The outputs are written only on a hit.
  column = c;
  row = r;
  return true;
}

}  // namespace rowboard

using namespace rowboard;

void TRowGame::EraseCell(int column, int row) {
  const TRect r = CellRect(column, row);
  // The fill is inset by 1 px so the grid lines stay, and the whole cell is then queued for the
  // screen.
  board_.BackgroundBitmap.FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, kStrip);
  board_.AddErase(r);
}

void TRowGame::DrawInCell(int column, int row, const TXBitmap& image) {
  const TRect r = CellRect(column, row);
  board_.BackgroundBitmap.Draw(r.Left, r.Top, image);
  board_.AddErase(r);
}

void TRowGame::PrepareBoard() {
  TXBitmap& b = board_.BackgroundBitmap;
  const int top = rules_.geometry.firstTop, bottom = top + 40 * rules_.geometry.rows;
  b.FillRect({0, 0, b.Width(), b.Height()}, kGround);
  // The width of 641 also covers the grid line at x = 640.
  b.FillRect({0, top, 641, bottom}, kStrip);
  b.SetPenWidth(1);
  b.SetPenLevel(0);
  b.SetPenColor(kGrid);
  b.SetDashStyle(0);
  b.LineEnds = 0;
  // This draws rows + 1 horizontal lines and 17 vertical ones, from x = 0 to x = 640.
  for (int y = top; y <= bottom; y += 40) b.Line(0, y, 640, y);
  for (int x = 0; x <= 640; x += 40) b.Line(x, top, x, bottom);
  board_.ShowBackground();
}

// The level is ignored; each new game starts from the rules' random start.
void TRowGame::NewPosition(uint8_t) { SetPosition(rules_.RandomStart(zam::ProgramRandom())); }

void TRowGame::SetPosition(const rows::TPosition& p) {
  // The old coins must be erased while pos_ still holds their cells; after the assignment they
  // would be lost.
  for (int r = 1; r <= pos_.rows; ++r) EraseCell(pos_.ComputerColumn[r - 1], r);
  for (int r = 1; r <= pos_.rows; ++r) EraseCell(pos_.PlayerColumn[r - 1], r);
  pos_ = p;
  for (int r = 1; r <= pos_.rows; ++r) {
    DrawInCell(pos_.ComputerColumn[r - 1], r, PieceImages().CoinOSprite);
    DrawInCell(pos_.PlayerColumn[r - 1], r, PieceImages().CoinXSprite);
  }
  board_.RestoreBackground();
  board_.FlushScreen();
  // Any drag under way is dropped with the old position.
  drag_.Reset();
}

void TRowGame::StartComputerMove() {
  target_ = rules_.ComputerMove(pos_, zam::ProgramRandom());
  // The text is built before the move is applied, since it reads the O coin's starting cell from
  // pos_.
  computerMoveText_ = position_text::DescribeComputer(pos_, target_);
  const int column = pos_.ComputerColumn[target_.row - 1];
  const TRect from = CellRect(column, target_.row);
  EraseCell(column, target_.row);  // off the background; the screen still shows it
  slide_.Start(from, PieceImages().CoinOSprite);
}

// ---- the player's drag: a piece is a row (0-based) ------------------------------

int TRowGame::PieceAt(int x, int y) const {
  int column, row;
  if (!HitCell(rules_.geometry, x, y, column, row)) return -1;
  // Only the cell holding the player's X in that row counts; the piece is the row counted from 0.
  return column == pos_.PlayerColumn[row - 1] ? row - 1 : -1;
}

TPoint TRowGame::GrabOffset(int, int x, int y) const {
  // The grab offset is the pointer's offset inside its cell.
  return {x % 40, (y - rules_.geometry.firstTop) % 40};
}

void TRowGame::SetTracks(int piece) {
  const int top = CellRect(0, piece + 1).Top;
  // The track is a horizontal segment at the row's top, from 25 px into the O coin's cell to x =
  // 615.
  track_ = {40 * pos_.ComputerColumn[piece] + 25, top, 615, top};
}

bool TRowGame::OnTrack(int x, int y) const { return TrackTest(x, y, track_, 15); }

void TRowGame::LiftPiece(int piece) {
  EraseCell(pos_.PlayerColumn[piece], piece + 1);
  // While the coin is lifted, its starting cell shows a ring in place of the X.
  DrawInCell(pos_.PlayerColumn[piece], piece + 1, PieceImages().RingSprite);
}

const TXBitmap& TRowGame::Sprite(int) const { return PieceImages().CoinXSprite; }

void TRowGame::ClearStart(int piece) { EraseCell(pos_.PlayerColumn[piece], piece + 1); }

bool TRowGame::DropPiece(int piece, TPoint p) {
  int column, row;
  // p is the sprite's top-left corner, so +20 tests its centre. The drop must also land in the
  // dragged coin's own row.
  if (!HitCell(rules_.geometry, p.x + 20, p.y + 20, column, row) || row != piece + 1) return false;
  const rows::TMove move{uint8_t(row), uint8_t(column)};
  // A move the rules reject returns false.
  if (!rows::IsLegal(pos_, rows::SidePlayer, move)) return false;
  PutDown(move);
  return true;
}

// The player's legal move: the X coin put down in its cell.
void TRowGame::PutDown(const rows::TMove& move) {
  // The coin is drawn on the background and its cell marked dirty before pos_ changes.
  DrawInCell(move.column, move.row, PieceImages().CoinXSprite);
  board_.MarkDirty(CellRect(move.column, move.row));
  pos_ = rows::Apply(pos_, rows::SidePlayer, move);
}

void TRowGame::PutBack(int piece) {
  DrawInCell(pos_.PlayerColumn[piece], piece + 1, PieceImages().CoinXSprite);
}

// ---- the computer's slide -----------------------------------------------------------

TRect TRowGame::NextRect(const TRect& r) {
  // The coin moves 2 px per tick, toward the target column from the O coin's current column.
  return Offset(r, pos_.ComputerColumn[target_.row - 1] < target_.column ? 2 : -2, 0);
}

bool TRowGame::Arrived(const TRect& r) const {
  int column, row;
  // Arrival counts once the centre enters the target cell's inner part. Moving right from an
  // aligned cell, that is Left = 40 × column − 14, which is 14 px short; Land then draws the coin
  // squarely.
  return HitCell(rules_.geometry, r.Left + 20, r.Top + 20, column, row) && column == target_.column;
}

void TRowGame::Land() {
  // The position is applied first. The restores around the draw clear the last slide frame and
  // bring the newly drawn O onto the screen.
  pos_ = rows::Apply(pos_, rows::SideComputer, target_);
  board_.RestoreBackground();
  DrawInCell(target_.column, target_.row, PieceImages().CoinOSprite);
  board_.RestoreBackground();
  board_.FlushScreen();
}

// ---- keyboard play -------------------------------------------------------------

int TRowGame::KeyMoveCount() const { return int(rows::LegalMoves(pos_, rows::SidePlayer).size()); }

TGameModule::TKeyGesture TRowGame::KeyGesture(int index) const {
  // The index follows the order of LegalMoves; at() throws on an index out of range. The gesture
  // runs from the X's cell centre to the target cell centre.
  const rows::TMove m = rows::LegalMoves(pos_, rows::SidePlayer).at(size_t(index));
  return {RectCentre(CellRect(pos_.PlayerColumn[m.row - 1], m.row)),
          RectCentre(CellRect(m.column, m.row))};
}

std::vector<int> TRowGame::KeyMovePieces() const {
  // Each move's piece here is its row counted from 1.
  return movevalues::Pieces(rows::LegalMoves(pos_, rows::SidePlayer),
                            [](const rows::TMove& m) { return m.row; });
}

std::string TRowGame::Describe() const { return position_text::Describe(pos_); }

int TRowGame::KeyPiece(int index) const {
  // KeyPiece counts rows from 0, as PieceAt does.
  return rows::LegalMoves(pos_, rows::SidePlayer).at(size_t(index)).row - 1;
}

void TRowGame::LandKeyMove(int index) {
  // A key move lands through PutDown, the same as a mouse drop.
  PutDown(rows::LegalMoves(pos_, rows::SidePlayer).at(size_t(index)));
}

std::string TRowGame::DescribeKeyMove(int index) const {
  return position_text::Describe(pos_, rows::LegalMoves(pos_, rows::SidePlayer).at(size_t(index)));
}

std::vector<TMoveValue> TRowGame::MoveValues() const {
  auto apply = [](const rows::TPosition& p, const rows::TMove& m) {
    return rows::Apply(p, rows::SidePlayer, m);
  };
  // Each legal move is applied as the player's and judged by the rules' IsGood.
  return movevalues::Of(pos_, rows::LegalMoves(pos_, rows::SidePlayer), apply, rules_.IsGood);
}

bool TRowGame::PositionIsGood() const { return rules_.IsGood(pos_); }

TSavedPosition TRowGame::SavePosition() const { return movevalues::Save(pos_); }

bool TRowGame::RestorePosition(const TSavedPosition& saved) {
  rows::TPosition p;
  // The row count must match, because the board is drawn for this game's rows.
  if (!movevalues::Load(saved, p) || p.rows != pos_.rows) return false;
  // Each row's O left of its X, both on the strip.
  for (int r = 0; r < p.rows; ++r)
    if (p.ComputerColumn[r] >= p.PlayerColumn[r] || p.PlayerColumn[r] >= rows::kColumns)
      return false;
  // SetPosition erases the old coins and draws the restored ones.
  SetPosition(p);
  return true;
}
