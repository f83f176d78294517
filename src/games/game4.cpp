// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game4.h"

#include <cmath>
#include <numbers>

#include "drawing/Unit2.h"
#include "drawing/pieces.h"
#include "games/movevalues.h"
#include "games/position_text.h"

namespace game4 {

namespace {
// Fills the board and the inner disc inside the ring.
constexpr uint32_t kGround = 0xD3FFFF;
// Fills the ring's band and each cell that EraseCell clears.
constexpr uint32_t kTrack = 0xF3FFFF;
constexpr uint32_t kLines = 0x000080;
constexpr float kPi = std::numbers::pi_v<float>;

// Distance from the ring's centre (320, 240), truncated: (525, 240) gives 205, the middle circle's
// radius.
int Radius(int x, int y) {
  const double dx = x - 320, dy = y - 240;
  return int(std::sqrt(dx * dx + dy * dy));
}
}  // namespace

float PolarDegrees(int x, int y) {
  // No ratio on the vertical; y grows downward, so below the centre is 90, the centre and above
  // 270.
  if (x == 320) return y > 240 ? 90.0f : 270.0f;
  const float ratio = float(y - 240) / float(x - 320);
  // atan spans -90..90: (220, 140) gives 45 then 225, (420, 140) gives -45 then 315.
  float angle = std::atan(ratio) * (180.0f / kPi);
  if (x < 320) angle += 180.0f;
  if (angle < 0) angle += 360.0f;
  return angle;
}

TPoint CellCentre(int k) {
  // The angle is held in single precision, the rest is worked in double:
  // cell 6 then lies just left of and above (320, 445).
  const double phi = double(float(k * std::numbers::pi / 12.0));
  // Cells lie 15 degrees apart, cell 0 at (525, 240).
  return {int(320.0 + 205.0 * std::cos(phi)), int(240.0 + 205.0 * std::sin(phi))};
}

int CellAngle(int k) {
  const TPoint c = CellCentre(k);
  // Truncation can fall short: cell 1's centre (518, 293) gives about 14.98, so 14.
  return int(PolarDegrees(c.x, c.y));
}

TRect RingCellRect(int k) {
  // Same 40 by 40 box as SpriteTopLeft's p minus 20.
  const TPoint c = CellCentre(k);
  return {c.x - 20, c.y - 20, c.x + 20, c.y + 20};
}

int RingHit(int x, int y) {
  // Adding 7.5 makes d / 15 the nearest cell, 24 folding to 0: 5.6 degrees gives d 13, cell 0; 6.6
  // gives 14, a miss.
  const int d = int(PolarDegrees(x, y) + 7.5f);
  const int r = Radius(x, y);
  if (!(180 < r && r < 230) || d % 15 < 2 || d % 15 > 13) return -1;
  const int cell = d / 15;
  return cell == 24 ? 0 : cell;
}

bool ArcTest(int x, int y, int low, int high, int tolerance) {
  const int a = int(PolarDegrees(x, y));
  // With low 350 and high 20, 355 and 5 pass, 20 and 350 do not.
  const bool inArc = low < high ? (low < a && a < high) : (a > low || a < high);
  return inArc && std::abs(Radius(x, y) - 205) < tolerance;
}

}  // namespace game4

using namespace game4;

void TGame4::EraseCell(int k) {
  const TPoint c = CellCentre(k);
  // Only a 34 by 36 box is refilled; the whole rect is queued.
  board_.BackgroundBitmap.FillRect({c.x - 17, c.y - 18, c.x + 17, c.y + 18}, kTrack);
  board_.AddErase(RingCellRect(k));
}

void TGame4::DrawInCell(int k, const TXBitmap& image) {
  const TRect r = RingCellRect(k);
  // Paints on the background bitmap only; the caller restores and flushes to show it.
  board_.BackgroundBitmap.Draw(r.Left, r.Top, image);
  board_.AddErase(r);
}

void TGame4::PrepareBoard() {
  TXBitmap& b = board_.BackgroundBitmap;
  b.FillRect({0, 0, b.Width(), b.Height()}, kGround);
  b.SetPenWidth(2);
  b.SetDashStyle(0);
  b.SetPenColor(kLines);
  b.SetPenLevel(0);
  b.SetFillColor(kTrack);
  b.SetFillLevel(0);
  b.Filled = true;
  // Radius 235 filled with the track colour, then 175 with the ground: the band between is the
  // ring.
  b.Ellipse(85, 5, 555, 475);
  b.SetFillColor(kGround);
  b.Ellipse(145, 65, 495, 415);
  b.SetDashStyle(0);
  b.LineEnds = 0;
  // Six angles mirrored into four quadrants: 24 dividers halfway between cell centres.
  for (int i = 0; i <= 5; ++i) {
    const double phi = double(float((i + 0.5) * std::numbers::pi / 12.0));
    const int s1 = int(235.0 * std::sin(phi)), c1 = int(235.0 * std::cos(phi));
    const int s2 = int(175.0 * std::sin(phi)), c2 = int(175.0 * std::cos(phi));
    b.Line(320 + s1, 240 + c1, 320 + s2, 240 + c2);
    b.Line(320 - s1, 240 + c1, 320 - s2, 240 + c2);
    b.Line(320 + s1, 240 - c1, 320 + s2, 240 - c2);
    b.Line(320 - s1, 240 - c1, 320 - s2, 240 - c2);
  }
  board_.ShowBackground();
}

// The level is ignored.
void TGame4::NewPosition(uint8_t) { SetPosition(RandomStart(zam::ProgramRandom())); }

void TGame4::SetPosition(const TPosition& p) {
  // The old position's coins are wiped before pos_ is replaced, since only pos_ knows their cells.
  EraseCell(pos_.ComputerCell[0]);
  EraseCell(pos_.ComputerCell[1]);
  EraseCell(pos_.PlayerCell[0]);
  EraseCell(pos_.PlayerCell[1]);
  pos_ = p;
  DrawInCell(pos_.ComputerCell[0], PieceImages().CoinOSprite);
  DrawInCell(pos_.ComputerCell[1], PieceImages().CoinOSprite);
  DrawInCell(pos_.PlayerCell[0], PieceImages().CoinXSprite);
  DrawInCell(pos_.PlayerCell[1], PieceImages().CoinXSprite);
  board_.RestoreBackground();
  board_.FlushScreen();
  // Any press or drag in progress is dropped so it cannot act on the new cells.
  drag_.Reset();
}

void TGame4::StartComputerMove() {
  choice_ = ComputerMove(pos_, zam::ProgramRandom());
  computerMoveText_ = position_text::DescribeComputer(pos_, choice_.move);
  const int from = pos_.ComputerCell[choice_.move.coin - 1];
  currentAngle_ = CellAngle(from);
  targetAngle_ = CellAngle(choice_.move.cell);
  EraseCell(from);  // off the background; the screen still shows it
  // From here slide_.Tick runs the travel through NextRect, Arrived and Land.
  slide_.Start(RingCellRect(from), PieceImages().CoinOSprite);
}

// ---- the player's drag ---------------------------------------------------------

int TGame4::PieceAt(int x, int y) const {
  const int k = RingHit(x, y);
  if (k < 0) return -1;
  // Only the player's X coins can be taken; pieces are 0 and 1.
  if (k == pos_.PlayerCell[0]) return 0;
  if (k == pos_.PlayerCell[1]) return 1;
  return -1;
}

TPoint TGame4::GrabOffset(int piece, int x, int y) const {
  const TPoint c = CellCentre(pos_.PlayerCell[piece]);
  // Pointer minus offset is then the coin's centre.
  return {x - c.x, y - c.y};
}

void TGame4::SetTracks(int piece) {
  if (piece == 0) {
    // ComputerCell[1] 3 and PlayerCell[1] 8 give the arc 54 to 110 for coin 0.
    arcLow_ = 15 * pos_.ComputerCell[1] + 9;
    arcHigh_ = 15 * pos_.PlayerCell[1] - 10;
  } else {
    arcLow_ = 15 * pos_.PlayerCell[0] + 9;
    arcHigh_ = 15 * pos_.ComputerCell[0] - 10;
  }
  // Only the high end can go negative; PlayerCell[1] 0 gives -10, turned to 350, an arc crossing 0
  // degrees.
  if (arcHigh_ < 0) arcHigh_ += 360;
}

bool TGame4::OnTrack(int x, int y) const { return ArcTest(x, y, arcLow_, arcHigh_, 25); }

void TGame4::LiftPiece(int piece) {
  EraseCell(pos_.PlayerCell[piece]);
  // The start cell shows the ring while the coin follows the pointer.
  DrawInCell(pos_.PlayerCell[piece], PieceImages().RingSprite);
}

const TXBitmap& TGame4::Sprite(int) const { return PieceImages().CoinXSprite; }

void TGame4::ClearStart(int piece) { EraseCell(pos_.PlayerCell[piece]); }

bool TGame4::DropPiece(int piece, TPoint p) {
  const int k = RingHit(p.x, p.y);
  // k is checked before the move is used.
  const TMove move{uint8_t(piece + 1), uint8_t(k)};
  if (k < 0 || !IsLegal(pos_, SidePlayer, move)) return false;
  PutDown(move);
  return true;
}

// The player's legal move: the X coin put down in its cell of the ring.
void TGame4::PutDown(const TMove& move) {
  DrawInCell(move.cell, PieceImages().CoinXSprite);
  board_.MarkDirty(RingCellRect(move.cell));
  pos_ = Apply(pos_, SidePlayer, move);
}

// Covers the ring in the start cell, which pos_ still names.
void TGame4::PutBack(int piece) { DrawInCell(pos_.PlayerCell[piece], PieceImages().CoinXSprite); }

// ---- the computer's coin ---------------------------------------------------------

TRect TGame4::NextRect(const TRect&) {
  // Adding 360 keeps a negative step in range: 0 with step -1 gives 359.
  currentAngle_ = (currentAngle_ + choice_.angleStep + 360) % 360;
  const double a = double(currentAngle_) * std::numbers::pi / 180.0;
  // Rounded to the nearest pixel, where CellCentre truncates.
  const int x = int(320.0 + 205.0 * std::cos(a) + 0.5), y = int(240.0 + 205.0 * std::sin(a) + 0.5);
  return {x - 20, y - 20, x + 20, y + 20};
}

// Arrival is exact whole-degree equality with the target cell's CellAngle.
bool TGame4::Arrived(const TRect&) const { return currentAngle_ == targetAngle_; }

void TGame4::Land() {
  // The move enters pos_ as the coin lands, not when it set off.
  pos_ = Apply(pos_, SideComputer, choice_.move);
  board_.RestoreBackground();
  DrawInCell(choice_.move.cell, PieceImages().CoinOSprite);
  board_.RestoreBackground();
  board_.FlushScreen();
}

// ---- keyboard play -------------------------------------------------------------

int TGame4::KeyMoveCount() const { return int(game4::LegalMoves(pos_, game4::SidePlayer).size()); }

TGameModule::TKeyGesture TGame4::KeyGesture(int index) const {
  // The gesture runs from the chosen X coin's cell centre to the target cell's centre.
  const game4::TMove m = game4::LegalMoves(pos_, game4::SidePlayer).at(size_t(index));
  return {game4::CellCentre(pos_.PlayerCell[m.coin - 1]), game4::CellCentre(m.cell)};
}

std::vector<int> TGame4::KeyMovePieces() const {
  return movevalues::Pieces(game4::LegalMoves(pos_, game4::SidePlayer),
                            [](const game4::TMove& m) { return m.coin; });
}

std::string TGame4::Describe() const { return position_text::Describe(pos_); }

int TGame4::KeyPiece(int index) const {
  return game4::LegalMoves(pos_, game4::SidePlayer).at(size_t(index)).coin - 1;
}

void TGame4::LandKeyMove(int index) {
  PutDown(game4::LegalMoves(pos_, game4::SidePlayer).at(size_t(index)));
}

std::string TGame4::DescribeKeyMove(int index) const {
  return position_text::Describe(pos_,
                                 game4::LegalMoves(pos_, game4::SidePlayer).at(size_t(index)));
}

std::vector<TMoveValue> TGame4::MoveValues() const {
  // movevalues::Of takes a two-argument apply, so the player's side is bound here.
  auto apply = [](const game4::TPosition& p, const game4::TMove& m) {
    return game4::Apply(p, game4::SidePlayer, m);
  };
  return movevalues::Of(pos_, game4::LegalMoves(pos_, game4::SidePlayer), apply, game4::IsGood);
}

bool TGame4::PositionIsGood() const { return game4::IsGood(pos_); }

TSavedPosition TGame4::SavePosition() const { return movevalues::Save(pos_); }

bool TGame4::RestorePosition(const TSavedPosition& saved) {
  game4::TPosition p;
  if (!movevalues::Load(saved, p)) return false;
  // Four coins on four different cells of the ring.
  const uint8_t cells[4] = {p.PlayerCell[0], p.PlayerCell[1], p.ComputerCell[0], p.ComputerCell[1]};
  for (int i = 0; i < 4; ++i) {
    if (cells[i] >= game4::kCells) return false;
    for (int j = 0; j < i; ++j)
      if (cells[i] == cells[j]) return false;
  }
  SetPosition(p);
  return true;
}
