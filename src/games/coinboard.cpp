// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/coinboard.h"

#include "drawing/Unit2.h"
#include "drawing/pieces.h"
#include "games/movevalues.h"
#include "games/position_text.h"

namespace coinboard {

namespace {
// Colour of the empty board and of every erased cell other than the target.
constexpr uint32_t kBoard = 0xF3FFFF;
// Fill of the target square when the board is first drawn.
constexpr uint32_t kTargetDrawn = 0x03FF00;
// Fill of the target cell when it is erased, so clearing a coin from cell {0, 0} keeps the cell
// marked.
constexpr uint32_t kTargetErased = 0x00F300;
constexpr uint32_t kGrid = 0x000080;
}  // namespace

// Row 0 is the bottom line of the 480-pixel board. Cell {0, 0} gives {0, 440, 40, 480}, and cell
// {3, 2} gives {120, 360, 160, 400}.
TRect CellRect(const TCell& c) {
  return {40 * c.column, 440 - 40 * c.row, 40 * c.column + 40, 480 - 40 * c.row};
}

bool HitCell(int x, int y, TCell& cell) {
  if (x < 0 || y < 0) return false;
  int column = x / 40, line = y / 40;
  if (column == 16) column = 15;
  if (line == 12) line = 11;
  if (column > 15 || line > 11) return false;
  const int fx = x % 40, fy = y % 40;
  if (fx < 6 || fx > 34 || fy < 6 || fy > 34) return false;
  cell = {column, 11 - line};
  return true;
}

// The segments are in the coin's top-left-corner coordinates, which is the point OnTrack is given.
// One runs left past the board edge, one runs down to 460, and the diagonal runs down-left at 45°
// to whichever edge comes first. For cell {2, 5} (left 80, top 240), the diagonal runs from (90,
// 230) to (-10, 330).
std::vector<TrackSegment> Tracks(const TCell& from, bool diagonal) {
  const int left = 40 * from.column, top = 440 - 40 * from.row;
  std::vector<TrackSegment> tracks = {{-15, top, left + 10, top}, {left, top - 15, left, 460}};
  if (diagonal)
    tracks.push_back(from.column <= from.row
                         ? TrackSegment{left + 10, top - 10, -10, top + left + 10}
                         : TrackSegment{left + 10, top - 10, left + top - 450, 450});
  return tracks;
}

// The grid has lines every 40 pixels: 13 across and 17 down, covering 640 x 480. The screen shows
// nothing until ShowBackground.
void DrawBoard(TBoard& board) {
  TXBitmap& b = board.BackgroundBitmap;
  b.FillRect({0, 0, b.Width(), b.Height()}, kBoard);
  b.FillRect({1, 441, 41, 481}, kTargetDrawn);
  b.SetPenWidth(1);
  b.SetPenLevel(1);
  b.SetPenColor(kGrid);
  b.SetDashStyle(0);
  b.LineEnds = 0;
  for (int y = 0; y <= 480; y += 40) b.Line(0, y, 640, y);
  for (int x = 0; x <= 640; x += 40) b.Line(x, 0, x, 480);
  board.ShowBackground();
}

// Fills inside the grid lines so they survive. AddErase lists the rect for the next restore and
// flush.
void EraseCell(TBoard& board, const TCell& cell) {
  const TRect r = CellRect(cell);
  const bool target = cell == TCell{0, 0};
  board.BackgroundBitmap.FillRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1},
                                  target ? kTargetErased : kBoard);
  board.AddErase(r);
}

// The image is drawn at the cell's top-left corner in the background only; AddErase brings it to
// the screen at the next restore.
void DrawInCell(TBoard& board, const TXBitmap& image, const TCell& cell) {
  const TRect r = CellRect(cell);
  board.BackgroundBitmap.Draw(r.Left, r.Top, image);
  board.AddErase(r);
}

}  // namespace coinboard

using namespace coinboard;

void TCoinGame::PrepareBoard() { DrawBoard(board_); }

// The level is not used; the rules' random start decides the cell alone.
void TCoinGame::NewPosition(uint8_t) { SetCoin(rules_.RandomStart(zam::ProgramRandom()).CoinPos); }

// The old cell must be erased while pos_ still names it. Each restore and flush shows one step,
// and resetting the drag forgets any hover from the old position.
void TCoinGame::SetCoin(const TCell& cell) {
  EraseCell(board_, pos_.CoinPos);
  board_.RestoreBackground();
  board_.FlushScreen();
  pos_.CoinPos = cell;
  DrawInCell(board_, PieceImages().CoinSprite, cell);
  board_.RestoreBackground();
  board_.FlushScreen();
  drag_.Reset();
}

// The target is chosen before the text, since the text describes the move from pos_. pos_ keeps
// the start cell until Land.
void TCoinGame::StartComputerMove() {
  target_ = rules_.ComputerMove(pos_, zam::ProgramRandom());
  computerMoveText_ = position_text::DescribeComputer(pos_, target_);
  const TRect from = CellRect(pos_.CoinPos);
  EraseCell(board_, pos_.CoinPos);  // off the background; the screen still shows it
  slide_.Start(from, PieceImages().CoinSprite);
}

// ---- the player's drag ---------------------------------------------------------

int TCoinGame::PieceAt(int x, int y) const {
  // There is only one piece: 0 when the point lies inside the coin's cell, otherwise -1, so no
  // drag can start.
  TCell hit;
  return HitCell(x, y, hit) && hit == pos_.CoinPos ? 0 : -1;
}

// For a press at (130, 370), the offset is (10, 10), so pointer minus offset gives (120, 360), the
// top-left of the coin's cell {3, 2}.
TPoint TCoinGame::GrabOffset(int, int x, int y) const { return {x % 40, y % 40}; }

void TCoinGame::SetTracks(int) { tracks_ = Tracks(pos_.CoinPos, rules_.diagonalTrack); }

// The point counts as on track if it is within 15 pixels of any segment.
bool TCoinGame::OnTrack(int x, int y) const {
  for (const TrackSegment& t : tracks_)
    if (TrackTest(x, y, t, 15)) return true;
  return false;
}

// A ring replaces the coin in its cell while the sprite follows the pointer.
void TCoinGame::LiftPiece(int) {
  EraseCell(board_, pos_.CoinPos);
  DrawInCell(board_, PieceImages().RingSprite, pos_.CoinPos);
}

const TXBitmap& TCoinGame::Sprite(int) const { return PieceImages().CoinSprite; }

void TCoinGame::ClearStart(int) { EraseCell(board_, pos_.CoinPos); }

// p is the sprite's top-left corner, and +20 reaches the centre of its 40-pixel cell. A drop off a
// cell or an illegal move returns false, and the drag then puts the coin back and reports a wrong
// move.
bool TCoinGame::DropPiece(int, TPoint p) {
  TCell hit;
  if (!HitCell(p.x + 20, p.y + 20, hit) || !rules_.IsLegal(pos_, hit)) return false;
  PutDown(hit);
  return true;
}

// The player's legal move: the coin put down in its cell.
void TCoinGame::PutDown(const TCell& cell) {
  DrawInCell(board_, PieceImages().CoinSprite, cell);
  // Marks the cell so the next flush puts the new coin on screen.
  board_.MarkDirty(CellRect(cell));
  pos_.CoinPos = cell;
}

void TCoinGame::PutBack(int) { DrawInCell(board_, PieceImages().CoinSprite, pos_.CoinPos); }

// ---- the computer's slide --------------------------------------------------------

TRect TCoinGame::NextRect(const TRect& r) {
  // Because pos_ holds the start cell during the whole slide, the step stays fixed: (-2, 0) for a
  // move left, (0, +2) for a move down, (-2, +2) for a diagonal.
  const int dx = pos_.CoinPos.column != target_.column ? -2 : 0;
  const int dy = pos_.CoinPos.row != target_.row ? 2 : 0;
  return Offset(r, dx, dy);
}

// Arrival is tested at the rect's centre, so it comes early. Sliding left from left = 200 to
// column 2 (left 80), the centre enters the inner part at left = 94, 14 pixels short; Land then
// draws the coin in the exact cell.
bool TCoinGame::Arrived(const TRect& r) const {
  TCell hit;
  return HitCell(r.Left + 20, r.Top + 20, hit) && hit == target_;
}

void TCoinGame::Land() {
  // Setting pos_ first lets IsGameOver and the key moves see the computer's move.
  pos_.CoinPos = target_;
  board_.RestoreBackground();
  DrawInCell(board_, PieceImages().CoinSprite, target_);
  board_.RestoreBackground();
  board_.FlushScreen();
}

// ---- keyboard play -------------------------------------------------------------

int TCoinGame::KeyMoveCount() const { return int(rules_.LegalMoves(pos_).size()); }

// Runs from the centre of the coin's cell to the centre of the move's cell. at() throws for an
// index outside the legal moves.
TGameModule::TKeyGesture TCoinGame::KeyGesture(int index) const {
  const game1::TMove m = rules_.LegalMoves(pos_).at(size_t(index));
  return {RectCentre(coinboard::CellRect(pos_.CoinPos)), RectCentre(coinboard::CellRect(m))};
}

// One coin: its moves are told apart by the way it goes, left, down or
// diagonally.
std::vector<int> TCoinGame::KeyMovePieces() const {
  const game1::TCell c = pos_.CoinPos;
  return movevalues::Pieces(rules_.LegalMoves(pos_), [c](const game1::TMove& m) {
    return m.row == c.row ? 0 : m.column == c.column ? 1 : 2;
  });
}

std::string TCoinGame::Describe() const { return position_text::Describe(pos_); }

// Always 0, the same piece number PieceAt gives the coin.
int TCoinGame::KeyPiece(int) const { return 0; }

// Reads the move from pos_ before PutDown changes it.
void TCoinGame::LandKeyMove(int index) { PutDown(rules_.LegalMoves(pos_).at(size_t(index))); }

std::string TCoinGame::DescribeKeyMove(int index) const {
  return position_text::Describe(pos_, rules_.LegalMoves(pos_).at(size_t(index)));
}

// Values come in LegalMoves order, the same order the key moves use.
std::vector<TMoveValue> TCoinGame::MoveValues() const {
  return movevalues::Of(pos_, rules_.LegalMoves(pos_), rules_.Apply, rules_.IsGood);
}

bool TCoinGame::PositionIsGood() const { return rules_.IsGood(pos_); }

TSavedPosition TCoinGame::SavePosition() const { return movevalues::Save(pos_); }

bool TCoinGame::RestorePosition(const TSavedPosition& saved) {
  game1::TPosition p;
  const auto onBoard = [](const TCell& c) {
    return c.column >= 0 && c.column < game1::kColumns && c.row >= 0 && c.row < game1::kRows;
  };
  // On bytes that fail to load, or a coin outside game1's columns and rows, the method returns
  // before SetCoin, and pos_ and the board stay unchanged.
  if (!movevalues::Load(saved, p) || !onBoard(p.CoinPos)) return false;
  SetCoin(p.CoinPos);
  return true;
}
