// SPDX-License-Identifier: GPL-3.0-or-later
// What the coach says, in the words of the rules box: every position is
// "goed" or "fout", and each game has its own sign of a good position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace coach_text {

// One sentence, in the game's own terms, of what makes a position good.
std::string GoodSign(uint8_t gameType);
// Step 1: whether the position in front of the player is good, what that
// means for the player, and the game's sign of a good position.
std::string Verdict(uint8_t gameType, bool positionIsGood);
// Step 2: the moves (in words) that lead to a good position; none: every
// move gives a wrong one.
std::string GoodMoves(const std::vector<std::string>& moves);
// Step 3: one good move shown, ready to be played; or none to show.
std::string MoveReady(const std::string& move);
std::string NoMoveReady();
// Step 4: the help page is opened.
std::string HelpOpened(uint8_t gameType);
// After a lost game: back before the first wrong move (`move` in words),
// or there was none.
std::string TakenBack(const std::string& move);
std::string NoWrongMove();
// Added to the status line when a practice game ends.
std::string PracticeNote();

}  // namespace coach_text
