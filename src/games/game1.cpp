// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/game1.h"

namespace {
// The game1 rule functions, in the order TCoinRules takes them; the sixth field is false here and
// true in game2.cpp.
const coinboard::TCoinRules kRules{game1::LegalMoves,   game1::IsLegal,     game1::IsFinal,
                                   game1::ComputerMove, game1::RandomStart, false,
                                   game1::Apply,        game1::IsGood};
}  // namespace

// A TCoinGame driven only by kRules.
TGame1::TGame1(TBoard& board, uint8_t gameType)
    : TCoinGame(board, gameType, kRules) {}
