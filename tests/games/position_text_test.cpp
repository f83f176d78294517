// SPDX-License-Identifier: GPL-3.0-or-later
// The board in words: what a screen reader reads for a position and for the
// move the keyboard cursor shows. Expected texts are written out by hand.
#include "games/position_text.h"

#include <gtest/gtest.h>

using position_text::Describe;

// Heights count stones per column. A move's first field picks the column, 1 for left and 2 for
// right, and its second is how many stones to take, so {2, 1} reads as one stone from the right
// column. A count of 1 takes "steen" and any other count takes "stenen".
TEST(PositionText, Game1Columns) {
  EXPECT_EQ(Describe(game0::TPosition{{5, 1}}), "Linker kolom: 5 stenen, rechter kolom: 1 steen.");
  EXPECT_EQ(Describe(game0::TPosition{{5, 1}}, game0::TMove{2, 1}),
            "neem 1 steen van de rechter kolom");
  EXPECT_EQ(Describe(game0::TPosition{{5, 1}}, game0::TMove{1, 3}),
            "neem 3 stenen van de linker kolom");
}

TEST(PositionText, CoinGridCountsFromTheGreenCorner) {
  // Stored column and row count from 0 and are read plus 1, so {8, 6} is column 9, row 7. A move
  // holds the target square, so {0, 6} reads as column 1, row 7.
  const game1::TPosition p{{8, 6}};
  EXPECT_EQ(Describe(p), "De munt staat in kolom 9, rij 7; het groene vakje is kolom 1, rij 1.");
  EXPECT_EQ(Describe(p, game1::TMove{0, 6}), "munt naar kolom 1, rij 7");
}

TEST(PositionText, RowsNameEveryRow) {
  rows::TPosition p;
  p.rows = 3;
  const uint8_t o[3] = {0, 4, 2}, x[3] = {15, 6, 3};
  for (int r = 0; r < 3; ++r) p.ComputerColumn[r] = o[r], p.PlayerColumn[r] = x[r];
  // Cells count from 0 and are read plus 1: O at 0 is vakje 1 and X at 15 is vakje 16.
  EXPECT_EQ(Describe(p),
            "Rij 1: O in vakje 1, X in vakje 16. Rij 2: O in vakje 5, X in vakje 7. "
            "Rij 3: O in vakje 3, X in vakje 4.");
  // The move's first field counts rows from 1 and its second is the target cell from 0, so row 2's
  // X moves from 6 (vakje 7) to 5 (vakje 6).
  EXPECT_EQ(Describe(p, rows::TMove{2, 5}), "X van rij 2 van vakje 7 naar vakje 6");
}

TEST(PositionText, RingNamesAllFourCoins) {
  game4::TPosition p;
  p.PlayerCell[0] = 0, p.PlayerCell[1] = 5, p.ComputerCell[0] = 11, p.ComputerCell[1] = 23;
  EXPECT_EQ(Describe(p),
            "Ring van 24 vakjes. X-munt 1 in vakje 1, X-munt 2 in vakje 6, O-munt 1 in vakje "
            "12, O-munt 2 in vakje 24.");
  // The move's first field picks the mover's coin, counting from 1. Here {1, 22} sends X coin 1
  // from cell 0 to cell 22, which reads as vakje 23.
  EXPECT_EQ(Describe(p, game4::TMove{1, 22}), "X-munt 1 van vakje 1 naar vakje 23");
}

TEST(PositionText, Game7SkipsTheCoinsOffTheBoard) {
  game6::TPosition p;
  // Negative columns are off the board and are left out of the sentence. The last two listed cells
  // are joined by "en".
  const int8_t c[6] = {-2, -1, 0, 4, 5, 9};
  for (int i = 0; i < 6; ++i) p.CoinColumn[i] = c[i];
  EXPECT_EQ(Describe(p), "Munten in vakje 1, 5, 6 en 10.");
  // The move's first field counts all six slots from 1, off-board ones included. So 6 is the coin
  // in column 9 (vakje 10), sent to column 7 (vakje 8).
  EXPECT_EQ(Describe(p, game6::TMove{6, 7}), "munt van vakje 10 naar vakje 8");
}

TEST(PositionText, Game8NamesTheEuroCoinAndTheDrop) {
  game7::TPosition p;
  // EuroIndex counts coins from 1, so 2 marks the coin in column 5. In the cases below, an
  // EuroIndex of 0 reads as the euro coin being out of the game.
  p.CoinCount = 3, p.EuroIndex = 2;
  p.CoinColumn[0] = 2, p.CoinColumn[1] = 5, p.CoinColumn[2] = 9;
  EXPECT_EQ(Describe(p),
            "Munten in vakje 3, 6 (de euromunt) en 10. Een munt in vakje 1 valt uit het spel.");
  // A target of column 0 (vakje 1) drops the coin, and the text says so after a colon.
  EXPECT_EQ(Describe(p, game7::TMove{1, 0}), "munt van vakje 3 naar vakje 1: valt uit het spel");
  EXPECT_EQ(Describe(p, game7::TMove{2, 4}), "euromunt van vakje 6 naar vakje 5");
}

TEST(PositionText, Game9Cans) {
  // Bit i of the mask is place i+1, so 0b1011 stands for places 1, 2 and 4. One can and no can
  // each get their own sentence form.
  EXPECT_EQ(Describe(game8::TPosition{0b1011}), "Er staan 3 blikjes, op plaats 1, 2 en 4.");
  EXPECT_EQ(Describe(game8::TPosition{1 << 15}), "Er staat 1 blikje: plaats 16.");
  EXPECT_EQ(Describe(game8::TPosition{0}), "Er staat geen blikje meer.");
  // DescribeCans takes the position and a mask of the cans to knock over: 0b11 names cans 1 and 2,
  // and a single bit takes the singular "blikje".
  EXPECT_EQ(position_text::DescribeCans({0b1011}, 0b11), "gooi blikjes 1 en 2 om");
  EXPECT_EQ(position_text::DescribeCans({0b1011}, 0b1000), "gooi blikje 4 om");
}

// Every game's position at its ends: no piece left, one piece left, or the
// pieces packed at the end, each read as a sentence without gaps.
TEST(PositionText, EveryGameAtItsEnds) {
  game7::TPosition none;  // the euro coin dropped as the last coin
  game7::TPosition oneEuro;
  oneEuro.CoinCount = 1, oneEuro.EuroIndex = 1, oneEuro.CoinColumn[0] = 2;
  game7::TPosition oneLeft;  // the euro coin dropped, one other coin left
  oneLeft.CoinCount = 1, oneLeft.EuroIndex = 0, oneLeft.CoinColumn[0] = 4;
  game6::TPosition packed;
  // Four entries are off the board, which leaves columns 0 and 1 to be read as vakje 1 and 2.
  const int8_t c[6] = {-4, -3, -2, -1, 0, 1};
  for (int i = 0; i < 6; ++i) packed.CoinColumn[i] = c[i];
  rows::TPosition rowsClosed;
  rowsClosed.rows = 2;
  rowsClosed.ComputerColumn[0] = 0, rowsClosed.PlayerColumn[0] = 1;
  // Both rows are closed up, with O directly beside X, and the row still reads as two plain cell
  // numbers.
  rowsClosed.ComputerColumn[1] = 14, rowsClosed.PlayerColumn[1] = 15;
  const struct {
    std::string text, expected;
  } cases[] = {
      {Describe(game0::TPosition{{0, 0}}), "Linker kolom: 0 stenen, rechter kolom: 0 stenen."},
      {Describe(game0::TPosition{{1, 0}}), "Linker kolom: 1 steen, rechter kolom: 0 stenen."},
      {Describe(game1::TPosition{{0, 0}}),
       "De munt staat in kolom 1, rij 1; het groene vakje is kolom 1, rij 1."},
      {Describe(rowsClosed),
       "Rij 1: O in vakje 1, X in vakje 2. Rij 2: O in vakje 15, X in vakje 16."},
      {Describe(packed), "Munten in vakje 1 en 2."},
      {Describe(none), "Er ligt geen munt meer op het bord. De euromunt is uit het spel."},
      {Describe(oneEuro),
       "Een munt, in vakje 3 (de euromunt). Een munt in vakje 1 valt uit het spel."},
      {Describe(oneLeft), "Een munt, in vakje 5. De euromunt is uit het spel."},
      {Describe(game8::TPosition{0}), "Er staat geen blikje meer."},
      {Describe(game8::TPosition{1}), "Er staat 1 blikje: plaats 1."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// The computer's move as a player is told it, on the positions above.
TEST(PositionText, TheComputersMoveInWords) {
  using position_text::DescribeComputer;
  // The computer's texts read the same move fields as the player's texts, but as a sentence about
  // the computer.
  EXPECT_EQ(DescribeComputer(game0::TPosition{{5, 1}}, game0::TMove{1, 2}),
            "de computer neemt 2 stenen van de linker kolom");
  EXPECT_EQ(DescribeComputer(game0::TPosition{{5, 1}}, game0::TMove{2, 1}),
            "de computer neemt 1 steen van de rechter kolom");
  EXPECT_EQ(DescribeComputer(game1::TPosition{{8, 6}}, game1::TMove{3, 3}),
            "de computer zet de munt naar kolom 4, rij 4");
  rows::TPosition r;
  r.rows = 2;
  r.ComputerColumn[0] = 0, r.ComputerColumn[1] = 4, r.PlayerColumn[0] = 15, r.PlayerColumn[1] = 6;
  // For rows the move shifts O rather than X: row 2's O goes from 4 (vakje 5) to 5 (vakje 6).
  EXPECT_EQ(DescribeComputer(r, rows::TMove{2, 5}),
            "de computer schuift O van rij 2 van vakje 5 naar vakje 6");
  game4::TPosition ring;
  ring.PlayerCell[0] = 0, ring.PlayerCell[1] = 5, ring.ComputerCell[0] = 11,
  ring.ComputerCell[1] = 23;
  // The coin index picks among the O coins here, so 2 is the O coin on cell 23 (vakje 24), sent to
  // cell 20 (vakje 21).
  EXPECT_EQ(DescribeComputer(ring, game4::TMove{2, 20}),
            "de computer schuift O-munt 2 van vakje 24 naar vakje 21");
  game6::TPosition row;
  const int8_t c[6] = {-2, -1, 0, 4, 5, 9};
  for (int i = 0; i < 6; ++i) row.CoinColumn[i] = c[i];
  EXPECT_EQ(DescribeComputer(row, game6::TMove{4, 1}),
            "de computer schuift de munt van vakje 5 naar vakje 2");
  game7::TPosition euro;
  euro.CoinCount = 3, euro.EuroIndex = 2;
  euro.CoinColumn[0] = 2, euro.CoinColumn[1] = 5, euro.CoinColumn[2] = 9;
  // Coin 2 is the euro coin, so the drop to vakje 1 names it and adds that it leaves the game.
  EXPECT_EQ(DescribeComputer(euro, game7::TMove{2, 0}),
            "de computer schuift de euromunt van vakje 6 naar vakje 1: die valt uit het spel");
  EXPECT_EQ(DescribeComputer(euro, game7::TMove{3, 7}),
            "de computer schuift de munt van vakje 10 naar vakje 8");
  EXPECT_EQ(position_text::DescribeComputerCans({0b1011}, 0b11),
            "de computer gooit blikjes 1 en 2 om");
  EXPECT_EQ(position_text::DescribeComputerCans({0b1011}, 0b1000), "de computer gooit blikje 4 om");
}
