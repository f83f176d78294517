// SPDX-License-Identifier: GPL-3.0-or-later
#include "games/coach_text.h"

#include <array>

namespace coach_text {

namespace {

// Game types 0..8 (games 1..9).
const std::array<const char*, 9> kGoodSigns = {
    "In dit spel is een stand \"goed\" als beide kolommen even hoog zijn.",
    "In dit spel is een stand \"goed\" als de munt op de schuine lijn door het groene vakje "
    "staat: kolom en rij gelijk.",
    "In dit spel is een stand \"goed\" als de munt in het groene vakje staat, of in kolom 2 "
    "rij 3, kolom 3 rij 2, kolom 4 rij 6, kolom 6 rij 4, kolom 5 rij 8, kolom 8 rij 5, kolom 7 "
    "rij 11, kolom 11 rij 7, kolom 14 rij 9 of kolom 16 rij 10.",
    "In dit spel is een stand \"goed\" als er in beide rijen evenveel lege vakjes tussen O en X "
    "liggen.",
    "In dit spel is een stand \"goed\" als er evenveel lege vakjes liggen van X-munt 2 tot "
    "O-munt 1 als van O-munt 2 tot X-munt 1.",
    "In dit spel is een stand \"goed\" als de aantallen lege vakjes tussen O en X in de rijen, "
    "elk geschreven als som van 1, 2, 4 en 8, elk van die getallen een even aantal keer "
    "gebruiken.",
    "In dit spel is een stand \"goed\" als, met de munten van rechts af in paren genomen, de "
    "aantallen lege vakjes binnen de paren, elk geschreven als som van 1, 2, 4 en 8, elk van "
    "die getallen een even aantal keer gebruiken.",
    "In dit spel hangt het af van de plaats van de euromunt en de lege vakjes tussen de munten; "
    "de help-pagina van dit spel legt het uit.",
    "In dit spel is een stand \"goed\" als de rijtjes staande blikjes elkaar opheffen, zoals "
    "twee even lange rijtjes.",
};

// "a", "a en b", "a, b en c".
std::string List(const std::vector<std::string>& items) {
  // Joins the items with commas, and with " en " before the last one; an empty list gives an empty
  // string.
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    // For three items, i = 1 adds ", " and i = 2 (the last, since 2 + 1 == 3) adds " en ", giving
    // "a, b en c"; for two items only " en " is added.
    if (i > 0) out += i + 1 == items.size() ? " en " : ", ";
    out += items[i];
  }
  return out;
}

}  // namespace

// Any type past the table, kNoGame included, gives an empty sentence instead of indexing out of
// range.
std::string GoodSign(uint8_t gameType) {
  return gameType < kGoodSigns.size() ? kGoodSigns[gameType] : "";
}

// The verdict sentence comes first, then one space, then the game's sign; for a type without a
// sign the text ends in that space.
std::string Verdict(uint8_t gameType, bool positionIsGood) {
  const std::string what =
      positionIsGood
          ? "Je stand is \"goed\": elke zet geeft een \"foute\" stand, dus de computer kan "
            "winnen."
          : "Je stand is \"fout\": er is een zet naar een \"goede\" stand. Vind je die, dan kan "
            "de computer niet meer winnen.";
  return what + " " + GoodSign(gameType);
}

// Three cases: no moves, exactly one, or several. For example, three moves give "Er zijn 3 goede
// zetten: a, b en c." followed by the hint about the arrows.
std::string GoodMoves(const std::vector<std::string>& moves) {
  if (moves.empty()) return "Er is geen goede zet: elke zet geeft een \"foute\" stand.";
  if (moves.size() == 1) return "Er is 1 goede zet: " + moves.front() + ".";
  return "Er zijn " + std::to_string(moves.size()) + " goede zetten: " + List(moves) +
         ". De pijltjes tonen ze een voor een.";
}

// The move arrives already in words; it is only placed into the sentence.
std::string MoveReady(const std::string& move) {
  return "Deze goede zet staat klaar: " + move + ". Speel hem met Enter of met de muis.";
}

std::string NoMoveReady() {
  return "Er is geen goede zet om te tonen: elke zet geeft een \"foute\" stand.";
}

// Game types count from 0 and the player's games from 1, so type 0 reads as game 1. The uint8_t is
// promoted to int before + 1, so it cannot wrap.
std::string HelpOpened(uint8_t gameType) {
  return "De help over game " + std::to_string(gameType + 1) + " is geopend.";
}

// The move arrives already in words and is placed between the two fixed sentences.
std::string TakenBack(const std::string& move) {
  return "Terug naar de stand voor je eerste foute zet. Je deed toen: " + move +
         "; er was een zet naar een \"goede\" stand. Speel nu verder.";
}

std::string NoWrongMove() {
  return "Je deed geen foute zet: de beginstand was \"goed\" voor de computer en je had nooit "
         "een zet naar een \"goede\" stand.";
}

// Begins with two spaces because it is appended straight after the status line's own text.
std::string PracticeNote() { return "  (oefenspel: telt niet mee)"; }

}  // namespace coach_text
