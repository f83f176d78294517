// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game5.h"

namespace {
// As in game3.cpp, which passes {2, 200}, with the game5 rules.
const rowboard::TRowRules kRules{{3, 180}, game5::ComputerMove, game5::RandomStart, game5::IsGood};
}  // namespace

TGame5::TGame5(TBoard& board, uint8_t gameType)
    : TRowGame(board, gameType, kRules) {}
