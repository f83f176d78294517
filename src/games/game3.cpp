// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game3.h"

namespace {
// The pair {2, 200} and the game3 rules for TRowGame; game5.cpp passes {3, 180}.
const rowboard::TRowRules kRules{{2, 200}, game3::ComputerMove, game3::RandomStart, game3::IsGood};
}  // namespace

TGame3::TGame3(TBoard& board, uint8_t gameType)
    : TRowGame(board, gameType, kRules) {}
