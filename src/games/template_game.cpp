// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/template_game.h"

#include "games/movevalues.h"
#include "games/position_text.h"

using namespace gametemplate;

void TGameTemplate::NewPosition(uint8_t) { pos_ = RandomStart(zam::ProgramRandom()); }

void TGameTemplate::StartComputerMove() {
  moving_ = true;  // the move timer runs until the move is made
}

TMoveEnd TGameTemplate::TimerStep() {
  if (!moving_) return TMoveEnd::None;  // a tick with no computer move under way
  moving_ = false;
  pos_ = Apply(pos_, ComputerMove(pos_, zam::ProgramRandom()));
  return TMoveEnd::ComputerMoved;
}

// A press is the gesture of this game: it means the move "take one".
TMoveEnd TGameTemplate::HandleMouse(const TBoardInput& input) {
  if (input.MouseAction != TInputKind::Press) return TMoveEnd::None;
  return PlayerMove(TMove{1});
}

TMoveEnd TGameTemplate::PlayerMove(const TMove& move) {
  if (!IsLegal(pos_, move)) return TMoveEnd::WrongMove;
  pos_ = Apply(pos_, move);
  return TMoveEnd::PlayerMoved;
}

int TGameTemplate::KeyMoveCount() const { return int(LegalMoves(pos_).size()); }

TMoveEnd TGameTemplate::PlayKeyMove(int index) {
  return PlayerMove(LegalMoves(pos_).at(size_t(index)));
}

std::string TGameTemplate::Describe() const { return position_text::Describe(pos_); }

std::string TGameTemplate::DescribeKeyMove(int index) const {
  return position_text::Describe(pos_, LegalMoves(pos_).at(size_t(index)));
}

std::vector<TMoveValue> TGameTemplate::MoveValues() const {
  return movevalues::Of(pos_, LegalMoves(pos_), Apply, IsGood);
}

bool TGameTemplate::PositionIsGood() const { return IsGood(pos_); }

TSavedPosition TGameTemplate::SavePosition() const { return movevalues::Save(pos_); }

bool TGameTemplate::RestorePosition(const TSavedPosition& saved) {
  TPosition p;
  if (!movevalues::Load(saved, p)) return false;
  pos_ = p;  // the template draws nothing
  return true;
}
