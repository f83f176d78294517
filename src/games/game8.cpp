// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game8.h"

#include <algorithm>

#include "drawing/Unit2.h"
#include "drawing/pieces.h"
#include "games/movevalues.h"
#include "games/position_text.h"

using namespace game8;

namespace {
constexpr uint32_t kGround = 0xD3FFFF;
constexpr uint32_t kStrip = 0xF3FFFF;
constexpr uint32_t kLines = 0x000080;
constexpr uint32_t kFrame = 0x0080FF;

TRect PlaceRect(int i) { return {40 * i, 180, 40 * i + 40, 240}; }

// The rightmost place for the ball that a pointer on the board (x 0..640)
// can still get strictly inside.
constexpr int kLastReachable = 620;
}  // namespace

void TGame8::EraseCan(int i) {
  board_.BackgroundBitmap.FillRect({40 * i + 1, 181, 40 * i + 39, 239}, kStrip);
  board_.AddErase({40 * i + 1, 181, 40 * i + 39, 239});
}

void TGame8::DrawCan(int i) {
  EraseCan(i);
  board_.BackgroundBitmap.Draw(40 * i, 180, PieceImages().CanSprite);
  board_.AddErase(PlaceRect(i));
}

void TGame8::FrameCans(uint16_t mask) {
  TXBitmap& c = board_.ComposeBitmap;
  c.SetPenWidth(3);
  c.SetPenColor(kFrame);
  c.SetPenLevel(0);
  c.SetDashStyle(0);
  c.Filled = false;
  // Only the places that change: a new frame, or an old one taken away (the
  // other places already show the background).
  const uint16_t changed = mask | framed_;
  for (int i = 0; i < 16; ++i) {
    if (!(changed >> i & 1)) continue;
    const TRect r = PlaceRect(i);
    if (mask >> i & 1)
      c.RoundRect(40 * i + 2, 182, 40 * i + 37, 237, 5);
    else
      c.CopyRect(r.Left, r.Top, board_.BackgroundBitmap, r);
    board_.MarkDirty(r);
  }
  framed_ = mask;
  board_.FlushScreen();  // nothing reaches the screen between the places
}

void TGame8::DrawBall(int x, int y) {
  board_.ComposeBitmap.CopyRect(ballRect_.Left, ballRect_.Top, board_.BackgroundBitmap, ballRect_);
  board_.ComposeBitmap.Draw(x, y, PieceImages().BallSprite);
  const TRect moved{x, y, x + 40, y + 40};
  board_.AddUpdate(RectUnion(moved, ballRect_));
  board_.FlushScreen();
  ballRect_ = moved;
}

void TGame8::KnockOver(uint16_t mask) {
  standing_ ^= mask;
  for (int i = 0; i < 16; ++i)
    if (mask >> i & 1) EraseCan(i);
  board_.RestoreBackground();
  board_.FlushScreen();
}

void TGame8::PrepareBoard() {
  TXBitmap& b = board_.BackgroundBitmap;
  b.FillRect({0, 0, b.Width(), b.Height()}, kGround);
  b.FillRect({0, 180, 641, 240}, kStrip);
  b.SetPenWidth(1);
  b.SetPenLevel(0);
  b.SetPenColor(kLines);
  b.LineEnds = 0;
  b.SetDashStyle(2);
  b.Line(0, 180, 640, 180);
  b.Line(0, 240, 640, 240);
  for (int i = 0; i <= 16; ++i) b.Line(40 * i, 180, 40 * i, 240);
  b.SetDashStyle(0);
  b.SetPenWidth(3);
  b.Line(0, 390, 641, 390);
  board_.ComposeBitmap.CopyRect(0, 0, b, b.ClipRect());
  framed_ = 0;
  ballRect_ = {0, 350, 40, 390};
  DrawBall(0, 350);
  board_.UpdateArea = {b.ClipRect(), true};
  board_.FlushScreen();
  board_.ClearAreas();
}

void TGame8::NewPosition(uint8_t level) {
  SetStanding(RandomStart(level, zam::ProgramRandom()).Standing);
}

void TGame8::SetStanding(uint16_t standing) {
  standing_ = standing;
  for (int i = 0; i < 16; ++i) {
    if (standing_ >> i & 1)
      DrawCan(i);
    else
      EraseCan(i);
  }
  selected_ = 0;
  hand_ = false;  // nothing framed, nothing under the hand
  board_.RestoreBackground();
  board_.FlushScreen();
}

void TGame8::ResetPlayerInput() {
  ballState_ = 0;
  selected_ = 0;
  tick_ = 0;
  overBall_ = false;
  // The hover is forgotten, so is its hand: the next move over a can or
  // the ball brings it back.
  hand_ = false;
}

void TGame8::StartComputerMove() {
  computerMask_ = ComputerMove({standing_}, zam::ProgramRandom());
  computerMoveText_ = position_text::DescribeComputerCans({standing_}, computerMask_);
  tick_ = 0;
  standing_ ^= computerMask_;  // the cans stay on screen until the display ends
}

void TGame8::HitCans(int x, int y) {
  if (!(185 < y && y < 235)) {
    candidate_ = 0;
  } else if (x >= 0) {
    const int c = x % 40, d = x / 40;
    uint32_t mask = 0;
    bool keep = false;
    if (6 <= c && c <= 34)
      mask = 1u << d;
    else if (c >= 36 && d < 15)
      mask = 3u << d;
    else if (c <= 4 && d > 0)
      mask = 3u << (d - 1);
    else
      keep = true;
    if (!keep) candidate_ = d < 16 ? uint16_t(mask) : 0;
  } else {
    candidate_ = 0;  // left of the board
  }
  if ((candidate_ & standing_) != candidate_) candidate_ = 0;
}

uint16_t TGame8::CansUnderBall() const {
  const int cx = ballRect_.Left + 20;
  uint32_t places = 0;
  if (cx % 40 == 0) {
    const int right = cx / 40;
    if (right - 1 >= 0 && right - 1 <= 15) places |= 1u << (right - 1);
    if (right >= 0 && right <= 15) places |= 1u << right;
  } else if (cx >= 0 && cx / 40 <= 15) {
    places = 1u << (cx / 40);
  }
  return uint16_t(places & standing_);
}

TMoveEnd TGame8::TimerStep() {
  if (computerMask_ != 0) {  // the computer's move under way
    ++tick_;
    if (tick_ == 30) FrameCans(computerMask_);
    if (tick_ == 60) {
      for (int i = 0; i < 16; ++i)
        if (computerMask_ >> i & 1) EraseCan(i);
      board_.RestoreBackground();
      board_.FlushScreen();
      computerMask_ = 0;
      ballState_ = 0;
      tick_ = 0;
      return TMoveEnd::ComputerMoved;
    }
    return TMoveEnd::None;
  }
  if (ballState_ != 4) return TMoveEnd::None;                   // no throw under way
  if (tick_ == 0) DrawBall(ballRect_.Left, ballRect_.Top - 2);  // rising
  if (ballRect_.Top >= 180) return TMoveEnd::None;
  if (tick_ == 0) {
    KnockOver(selected_);
    DrawBall(ballRect_.Left, ballRect_.Top);  // over the emptied places
  } else if (tick_ == 25) {
    board_.AddErase(ballRect_);  // the ball vanishes
    board_.RestoreBackground();
    board_.FlushScreen();
  } else if (tick_ == 75) {
    // Back on the lane, under where it was thrown; a ball thrown from the
    // lane's right end (640, where it hits no can) would rest where no
    // pointer can get inside it, so it comes back one place to the left.
    DrawBall(std::min(ballRect_.Left, kLastReachable), 350);
    ballState_ = 0;
    return selected_ != 0 ? TMoveEnd::PlayerMoved : TMoveEnd::WrongMove;
  }
  ++tick_;
  return TMoveEnd::None;
}

TMoveEnd TGame8::HandleMouse(const TBoardInput& input) {
  const int x = input.MouseX, y = input.MouseY;
  const bool inBall =
      ballRect_.Left < x && x < ballRect_.Right && ballRect_.Top < y && y < ballRect_.Bottom;
  switch (input.MouseAction) {
    case TInputKind::Move:
      if (ballState_ == 0 || ballState_ == 1) {
        HitCans(x, y);
        if (candidate_ != selected_) {
          hand_ = candidate_ != 0;
          FrameCans(candidate_);
        }
        selected_ = candidate_;
        if (selected_ != 0) break;
        if (inBall != overBall_)
          hand_ = inBall;
        overBall_ = inBall;
        ballState_ = inBall ? 1 : 0;
      } else if (ballState_ == 2) {
        if (inBall) ballState_ = 3;
      } else if (ballState_ == 3) {
        if (0 < x && x < 640 && 350 < y && y < 390) {
          const int left = x - grabOffsetX_;
          DrawBall((left + 10) / 20 * 20, 350);
        } else {
          ballState_ = 2;  // paused until the pointer is over the ball again
        }
      }
      break;
    case TInputKind::Press:
      if (ballState_ == 0 && selected_ != 0) {
        const uint16_t mask = selected_;
        if (!IsLegal({standing_}, mask)) break;
        KnockOver(mask);
        hand_ = false;
        selected_ = 0;
        return TMoveEnd::PlayerMoved;
      } else if (ballState_ == 1) {
        ballState_ = 3;
        grabOffsetX_ = x - ballRect_.Left;
      }
      break;
    case TInputKind::Release:
      if (ballState_ == 1 || ballState_ == 2) {
        hand_ = false;
        return TMoveEnd::WrongMove;
      } else if (ballState_ == 3) {
        selected_ = CansUnderBall();
        tick_ = 0;
        ballState_ = 4;
        hand_ = false;  // the ball thrown: the move timer runs
      } else if (ballState_ != 4) {
        hand_ = false;
      }
      break;
    default:
      break;
  }
  return TMoveEnd::None;
}

// ---- keyboard play -------------------------------------------------------------

namespace {
// Where a click knocks over the cans of a move: a can's middle, or the
// border between the two cans of a pair.
TPoint ClickPoint(uint16_t mask) {
  const int first = __builtin_ctz(mask);
  return {mask >> first == 3 ? 40 * first + 40 : 40 * first + 20, 210};
}
}  // namespace

int TGame8::KeyMoveCount() const { return Busy() ? 0 : int(game8::LegalMoves({standing_}).size()); }

// A move is shown as the pointer over it shows it: its cans framed.
void TGame8::ShowKeyMove(int index) {
  if (index < 0) {
    HandleMouse({TInputKind::Move, 0, 300});  // away from the cans and the ball
    return;
  }
  const TPoint p = ClickPoint(game8::LegalMoves({standing_}).at(size_t(index)));
  HandleMouse({TInputKind::Move, p.x, p.y});
}

// A key move is played as a click on its cans ends: framed as the pointer
// over them frames them, then knocked over.
TMoveEnd TGame8::PlayKeyMove(int index) {
  const uint16_t mask = game8::LegalMoves({standing_}).at(size_t(index));
  if (mask != selected_) FrameCans(mask);
  candidate_ = mask;
  selected_ = 0;
  hand_ = false;
  KnockOver(mask);
  return TMoveEnd::PlayerMoved;
}

// A group of cans is a run of standing cans; a move's group is the run its
// cans stand in, told by the run's first place.
std::vector<int> TGame8::KeyMovePieces() const {
  if (Busy()) return {};
  const uint16_t standing = standing_;
  return movevalues::Pieces(game8::LegalMoves({standing}), [standing](game8::TMove m) {
    int first = __builtin_ctz(m);
    while (first > 0 && (standing >> (first - 1) & 1)) --first;
    return first;
  });
}

std::string TGame8::Describe() const {
  return position_text::Describe(game8::TPosition{standing_});
}

std::string TGame8::DescribeKeyMove(int index) const {
  return position_text::DescribeCans({standing_}, game8::LegalMoves({standing_}).at(size_t(index)));
}

std::vector<TMoveValue> TGame8::MoveValues() const {
  if (Busy()) return {};
  const game8::TPosition p{standing_};
  return movevalues::Of(p, game8::LegalMoves(p), game8::Apply, game8::IsGood);
}

bool TGame8::PositionIsGood() const { return game8::IsGood({standing_}); }

TSavedPosition TGame8::SavePosition() const {
  return movevalues::Save(game8::TPosition{standing_});
}

bool TGame8::RestorePosition(const TSavedPosition& saved) {
  game8::TPosition p;
  if (!movevalues::Load(saved, p)) return false;
  SetStanding(p.Standing);
  return true;
}
