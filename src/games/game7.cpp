// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game7.h"

#include "drawing/Unit2.h"
#include "drawing/pieces.h"
#include "games/coinrow.h"
#include "games/movevalues.h"
#include "games/position_text.h"

using namespace game7;
using coinrow::CellRect;
using coinrow::EraseCell;
using coinrow::HitCell;

namespace {
// DropOntoPile and ClearPile both send this whole rectangle to the screen.
constexpr TRect kPile{0, 300, 40, 400};  // below the exit cell
}  // namespace

const TXBitmap& TGame7::ImageOf(int coin) const {
  // Coins are numbered from 1, so an EuroIndex of 0 gives every coin the plain sprite.
  return coin == pos_.EuroIndex ? PieceImages().CoinEuroSprite : PieceImages().CoinSprite;
}

void TGame7::PrepareBoard() {
  coinrow::DrawGround(board_, 0xFFFFFF);
  TXBitmap& b = board_.BackgroundBitmap;
  b.Line(0, 220, 640, 220);
  b.Line(40, 260, 640, 260);
  // The walls at x 0 and 40 run on down to y 300, the top of the pile, so the exit cell opens
  // downwards. The other walls stop at the floor at 260, whose solid line starts at x 40.
  for (int i = 0; i <= 16; ++i) b.Line(40 * i, 220, 40 * i, i < 2 ? 300 : 260);
  b.SetDashStyle(2);
  b.Line(0, 260, 40, 260);  // the exit cell's broken floor
  b.SetDashStyle(0);
  board_.ShowBackground();
}

void TGame7::PlaceCoin(int column, int coin, bool ring) {
  EraseCell(board_, column);
  // Column 0 is the exit. The coin leaves the row and goes onto the pile instead of into a cell,
  // whether ring is set or not.
  if (column == 0) {
    DropOntoPile(coin);
    return;
  }
  const TRect r = CellRect(column);
  // ring draws the ring sprite in place of the coin's own image, to mark a lifted coin's start
  // cell.
  board_.BackgroundBitmap.Draw(r.Left, r.Top, ring ? PieceImages().RingSprite : ImageOf(coin));
  board_.AddErase(r);
  board_.RestoreBackground();
  board_.FlushScreen();
}

void TGame7::DropOntoPile(int coin) {
  // The pile is drawn only into ComposeBitmap, not the background, which is why ClearPile can wipe
  // it by copying the background back over kPile. Each coin sits 10 pixels above the last: the
  // first at y 350, the third at 330.
  board_.ComposeBitmap.Draw(0, 350 - 10 * fallen_, ImageOf(coin));
  board_.AddUpdate(kPile);
  board_.FlushScreen();
  ++fallen_;
}

void TGame7::ClearPile() {
  board_.ComposeBitmap.CopyRect(kPile.Left, kPile.Top, board_.BackgroundBitmap, kPile);
  board_.AddUpdate(kPile);
  board_.FlushScreen();
  // fallen_ goes back to 0, so the next coin out is drawn at the bottom of the pile again.
  fallen_ = 0;
}

void TGame7::NewPosition(uint8_t level) {
  SetPosition(RandomStart(level, zam::ProgramRandom()));
}

void TGame7::SetPosition(const TPosition& p) {
  pos_ = p;
  for (int c = 0; c < 16; ++c) EraseCell(board_, c);
  // Coins count from 1 to CoinCount; their columns sit in CoinColumn[0] to CoinColumn[CoinCount -
  // 1].
  for (int k = 1; k <= pos_.CoinCount; ++k) PlaceCoin(pos_.CoinColumn[k - 1], k, false);
  board_.RestoreBackground();
  // The pile is cleared after the coins are placed, so a new position starts with an empty pile.
  ClearPile();
  drag_.Reset();
}

void TGame7::StartComputerMove() {
  target_ = ComputerMove(pos_, zam::ProgramRandom());
  computerMoveText_ = position_text::DescribeComputer(pos_, target_);
  const int column = pos_.CoinColumn[target_.coin - 1];
  EraseCell(board_, column);  // off the background; the screen still shows it
  // Through ImageOf, the euro coin keeps its own sprite while it slides.
  slide_.Start(CellRect(column), ImageOf(target_.coin));
}

// ---- the player's drag ---------------------------------------------------------

int TGame7::PieceAt(int x, int y) const {
  const int column = HitCell(x, y);
  if (column < 0) return -1;
  // Any coin from 1 to CoinCount can be picked up; a cell without one gives -1.
  for (int k = 1; k <= pos_.CoinCount; ++k)
    if (pos_.CoinColumn[k - 1] == column) return k;
  return -1;
}

TPoint TGame7::GrabOffset(int, int x, int y) const { return {x % 40, (y - 220) % 40}; }

void TGame7::SetTracks(int coin) {
  const int from = 40 * pos_.CoinColumn[coin - 1] + 15;
  // Coin 1 may travel past the exit cell to x -15. Any other coin stops 25 pixels into the cell of
  // the coin before it: coin 2 at column 6, behind coin 1 at column 2, gets a track from 255 to
  // 105.
  track_ = {from, 220, coin == 1 ? -15 : 40 * pos_.CoinColumn[coin - 2] + 25, 220};
}

bool TGame7::OnTrack(int x, int y) const { return TrackTest(x, y, track_, 15); }

void TGame7::LiftPiece(int coin) {
  EraseCell(board_, pos_.CoinColumn[coin - 1]);
  PlaceCoin(pos_.CoinColumn[coin - 1], coin, true);
}

void TGame7::ClearStart(int coin) { EraseCell(board_, pos_.CoinColumn[coin - 1]); }

bool TGame7::DropPiece(int coin, TPoint p) {
  // Adding 20 moves the sprite's top-left corner to the middle of a 40-pixel cell before the cell
  // is looked up.
  const int column = HitCell(p.x + 20, p.y + 20);
  const TMove move{uint8_t(coin), int8_t(column)};
  // An illegal move, or a drop outside every cell, returns false and changes nothing.
  if (column < 0 || !IsLegal(pos_, move)) return false;
  PutDown(move);
  return true;
}

// The player's legal move: the coin put down in its cell, or (column 0)
// onto the pile.
void TGame7::PutDown(const TMove& move) {
  // pos_ takes the new column before drawing, so RemoveDropped below works on a position that
  // still holds a coin sent to column 0, which PlaceCoin has put on the pile.
  pos_.CoinColumn[move.coin - 1] = move.column;
  PlaceCoin(move.column, move.coin, false);
  // For column 0 this marks the exit cell, since the coin itself is on the pile.
  board_.MarkDirty(CellRect(move.column));
  RemoveDropped(pos_);  // before the controller asks whether the game is over
}

// pos_ still holds the start column, so the coin goes back there.
void TGame7::PutBack(int coin) { PlaceCoin(pos_.CoinColumn[coin - 1], coin, false); }

// ---- the computer's slide -----------------------------------------------------------

bool TGame7::Arrived(const TRect& r) const {
  // For target 7 the test holds for left edges 281 to 289, and a rectangle stepping left by 2 from
  // 400 first meets it at 288. Target 0 needs a left edge from 1 to 9, inside the exit cell.
  return 40 * target_.column < r.Left && r.Left < 40 * target_.column + 10;
}

void TGame7::Land() {
  // The column is set before PlaceCoin, and a target of 0 drops the coin onto the pile.
  pos_.CoinColumn[target_.coin - 1] = target_.column;
  board_.RestoreBackground();
  PlaceCoin(target_.column, target_.coin, false);
  // As in PutDown, RemoveDropped comes last, after the drawing.
  RemoveDropped(pos_);
}

// ---- keyboard play -------------------------------------------------------------

int TGame7::KeyMoveCount() const { return int(game7::LegalMoves(pos_).size()); }

TGameModule::TKeyGesture TGame7::KeyGesture(int index) const {
  // at() throws std::out_of_range for an index past the legal moves. The gesture runs from the
  // centre of the coin's cell to the centre of the target cell, which for column 0 is the exit.
  const game7::TMove m = game7::LegalMoves(pos_).at(size_t(index));
  return {coinrow::CellCentre(pos_.CoinColumn[m.coin - 1]), coinrow::CellCentre(m.column)};
}

std::vector<int> TGame7::KeyMovePieces() const {
  // Each move's piece is its coin number, as PieceAt gives it.
  return movevalues::Pieces(game7::LegalMoves(pos_), [](const game7::TMove& m) { return m.coin; });
}

std::string TGame7::Describe() const { return position_text::Describe(pos_); }

int TGame7::KeyPiece(int index) const { return game7::LegalMoves(pos_).at(size_t(index)).coin; }

void TGame7::LandKeyMove(int index) { PutDown(game7::LegalMoves(pos_).at(size_t(index))); }

std::string TGame7::DescribeKeyMove(int index) const {
  return position_text::Describe(pos_, game7::LegalMoves(pos_).at(size_t(index)));
}

std::vector<TMoveValue> TGame7::MoveValues() const {
  return movevalues::Of(pos_, game7::LegalMoves(pos_), game7::Apply, game7::IsGood);
}

bool TGame7::PositionIsGood() const { return game7::IsGood(pos_); }

TSavedPosition TGame7::SavePosition() const { return movevalues::Save(pos_); }

bool TGame7::RestorePosition(const TSavedPosition& saved) {
  game7::TPosition p;
  // At most 5 coins are accepted, and EuroIndex may be anything from 0 to CoinCount.
  if (!movevalues::Load(saved, p) || p.CoinCount > 5 || p.EuroIndex > p.CoinCount) return false;
  // The coins left, in ascending cells of the row (cell 0 is the exit).
  for (int k = 0; k < p.CoinCount; ++k)
    if (p.CoinColumn[k] < 1 || p.CoinColumn[k] > 15 ||
        (k > 0 && p.CoinColumn[k] <= p.CoinColumn[k - 1]))
      return false;
  // Only a checked position is shown, and SetPosition then empties the pile too. Columns {2, 5, 9}
  // with CoinCount 3 pass; {0, 5, 9} fails, because cell 0 is the exit.
  SetPosition(p);
  return true;
}
