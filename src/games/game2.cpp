// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game2.h"

namespace {
// The game2 rule functions for TCoinGame, as in game1.cpp but with the sixth field true.
const coinboard::TCoinRules kRules{game2::LegalMoves,   game2::IsLegal,     game2::IsFinal,
                                   game2::ComputerMove, game2::RandomStart, true,
                                   game2::Apply,        game2::IsGood};
}  // namespace

// A TCoinGame driven only by kRules.
TGame2::TGame2(TBoard& board, uint8_t gameType)
    : TCoinGame(board, gameType, kRules) {}
