// SPDX-License-Identifier: GPL-3.0-or-later
// The coach's view of the nine games, module by module on a stand-in shell
// and board: whether the position in front of the player is "goed", and
// which of the player's moves lead to a "goed" position, against the games
// solved here from their rules alone; the position a move value names is
// the one the module holds once that key move has been played; and a
// position kept as bytes comes back, drawn as a fresh start, while bytes of
// another size are refused.
//
// "Goed" is the side-to-move's loss: a position is "goed" when it is final
// or every move from it leads to a "fout" one, "fout" when some move leads
// to a "goed" one. So the position in front of the player is "goed" when
// the player, to move, loses against best play, and a move is good when
// the computer, to move after it, does.
//
// Games 1, 2, 3, 7, 8 and 9 only ever move towards their end (blocks and
// cans are taken, coins go left or down), so their positions are solved by
// a plain memoised minimax. In games 4, 5 and 6 a coin may go back and
// forth, so a position can come back: those are solved by retrograde
// analysis, from the positions whose side to move is shut in, backwards
// along the moves; a position that analysis leaves unsettled would be a
// draw, and the test fails on any it is asked about.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/Random.h"
#include "fake_shell.h"
#include "games/catalogue.h"
#include "games/coinboard.h"
#include "games/game0.h"
#include "games/game4.h"
#include "games/game6.h"
#include "games/game7.h"
#include "games/game8.h"
#include "games/rowboard.h"
#include "line_positions.h"

namespace {

// ---- positions as bytes ----------------------------------------------------------

// A position of the rules' own type as the bytes the coach keeps.
template <class P>
TSavedPosition Bytes(const P& p) {
  TSavedPosition bytes(sizeof(P));
  std::memcpy(bytes.data(), &p, sizeof(P));
  return bytes;
}

template <class P>
P Decode(const TSavedPosition& bytes) {
  P p{};
  EXPECT_EQ(bytes.size(), sizeof(P));
  std::memcpy(&p, bytes.data(), std::min(bytes.size(), sizeof(P)));
  return p;
}

template <class T>
T& As(TGameModule& m) {
  return static_cast<T&>(m);
}
template <class T>
const T& As(const TGameModule& m) {
  return static_cast<const T&>(m);
}

std::string Join(const std::vector<int>& values, const char* separator = ",") {
  std::string s;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) s += separator;
    s += std::to_string(values[i]);
  }
  return s;
}

// Positions in byte order (compared byte by byte: GCC's memcmp path for
// vectors of bytes draws a false bounds warning at -O3).
struct TByteOrder {
  bool operator()(const TSavedPosition& a, const TSavedPosition& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](uint8_t x, uint8_t y) { return x < y; });
  }
};
using TPositionSet = std::map<TSavedPosition, bool, TByteOrder>;

// What the rules say of one position in front of the player: whether it is
// "goed", and every move of the player as the position it leads to with
// whether that one is "goed".
struct TVerdict {
  bool good = false;
  TPositionSet moves;
};

// What one game is here: how a position is put on its module (through the
// module's own setter, not the coach's RestorePosition), read back from it
// (through its own getter), solved and written; the positions its coach is
// checked on.
struct TGameModel {
  const char* name;
  uint8_t type;
  void (*show)(TGameModule&, const TSavedPosition&);
  TSavedPosition (*held)(const TGameModule&);
  TVerdict (*verdict)(const TSavedPosition&);
  std::string (*text)(const TSavedPosition&);
  std::vector<TSavedPosition> (*positions)();
};

void PrintTo(const TGameModel& g, std::ostream* os) { *os << g.name; }

// ---- game 1: two columns of 0..12 blocks -------------------------------------

namespace columns {

using game0::TPosition;

TSavedPosition At(int left, int right) { return Bytes(TPosition{{uint8_t(left), uint8_t(right)}}); }

bool Lost(int left, int right) {
  static const auto lost = [] {
    std::array<std::array<bool, 13>, 13> t{};
    for (int a = 0; a <= 12; ++a)
      for (int b = 0; b <= 12; ++b) {
        bool l = true;
        for (int k = 1; k <= a; ++k) l = l && !t[size_t(a - k)][size_t(b)];
        for (int k = 1; k <= b; ++k) l = l && !t[size_t(a)][size_t(b - k)];
        t[size_t(a)][size_t(b)] = l;
      }
    return t;
  }();
  return lost[size_t(left)][size_t(right)];
}

TVerdict Verdict(const TSavedPosition& bytes) {
  const TPosition p = Decode<TPosition>(bytes);
  const int a = p.ColumnHeights[0], b = p.ColumnHeights[1];
  TVerdict v{Lost(a, b), {}};
  for (int k = 1; k <= a; ++k) v.moves[At(a - k, b)] = Lost(a - k, b);
  for (int k = 1; k <= b; ++k) v.moves[At(a, b - k)] = Lost(a, b - k);
  return v;
}

std::vector<TSavedPosition> All() {
  std::vector<TSavedPosition> all;
  for (int a = 0; a <= 12; ++a)
    for (int b = 0; b <= 12; ++b) all.push_back(At(a, b));
  return all;
}

void Show(TGameModule& m, const TSavedPosition& bytes) {
  As<TGame0>(m).SetPosition(Decode<TPosition>(bytes));
}
TSavedPosition Held(const TGameModule& m) { return Bytes(As<TGame0>(m).Position()); }
std::string Text(const TSavedPosition& bytes) {
  const TPosition p = Decode<TPosition>(bytes);
  return "columns " + Join({p.ColumnHeights[0], p.ColumnHeights[1]});
}

}  // namespace columns

// ---- games 2 and 3: one coin on the 16 x 12 grid -------------------------------

namespace grid {

using game1::TCell;

TSavedPosition At(int column, int row) { return Bytes(game1::TPosition{{column, row}}); }

// Left, down, and for game 3 diagonally down-left, any number of cells.
std::vector<TCell> Moves(TCell c, bool diagonal) {
  std::vector<TCell> out;
  for (int k = 1; k <= c.column; ++k) out.push_back({c.column - k, c.row});
  for (int k = 1; k <= c.row; ++k) out.push_back({c.column, c.row - k});
  if (diagonal)
    for (int k = 1; k <= c.column && k <= c.row; ++k) out.push_back({c.column - k, c.row - k});
  return out;
}

bool Lost(TCell c, bool diagonal) {
  // Every move goes left or down: columns and rows in ascending order meet
  // each successor before the cell itself.
  static const auto lost = [] {
    std::array<std::array<std::array<bool, 12>, 16>, 2> t{};
    for (int d = 0; d <= 1; ++d)
      for (int column = 0; column < 16; ++column)
        for (int row = 0; row < 12; ++row) {
          bool l = true;
          for (const TCell& n : Moves({column, row}, d == 1))
            l = l && !t[size_t(d)][size_t(n.column)][size_t(n.row)];
          t[size_t(d)][size_t(column)][size_t(row)] = l;
        }
    return t;
  }();
  return lost[diagonal ? 1 : 0][size_t(c.column)][size_t(c.row)];
}

template <bool diagonal>
TVerdict Verdict(const TSavedPosition& bytes) {
  const TCell c = Decode<game1::TPosition>(bytes).CoinPos;
  TVerdict v{Lost(c, diagonal), {}};
  for (const TCell& n : Moves(c, diagonal)) v.moves[At(n.column, n.row)] = Lost(n, diagonal);
  return v;
}

std::vector<TSavedPosition> All() {
  std::vector<TSavedPosition> all;
  for (int column = 0; column < 16; ++column)
    for (int row = 0; row < 12; ++row) all.push_back(At(column, row));
  return all;
}

void Show(TGameModule& m, const TSavedPosition& bytes) {
  As<TCoinGame>(m).SetCoin(Decode<game1::TPosition>(bytes).CoinPos);
}
TSavedPosition Held(const TGameModule& m) {
  return Bytes(game1::TPosition{As<TCoinGame>(m).Coin()});
}
std::string Text(const TSavedPosition& bytes) {
  const TCell c = Decode<game1::TPosition>(bytes).CoinPos;
  return "coin " + Join({c.column, c.row});
}

}  // namespace grid

// ---- games 4 and 6: two or three rows, an O and an X coin in each ---------------

namespace lanes {

using rows::TPosition;

// A row's coins as one number: O at o, X at x, 0 <= o < x <= 15.
constexpr int kPairs = 120;

// The games solved backwards: state (the rows' pair numbers, the side to
// move) is lost when the side cannot move or every move leads to a won
// state, won when some move leads to a lost one.
class TSolved {
 public:
  static constexpr uint8_t kUnsettled = 0, kLost = 1, kWon = 2;

  explicit TSolved(int rowCount) : rows_(rowCount) {
    int n = 0;
    for (int o = 0; o < 16; ++o)
      for (int x = o + 1; x < 16; ++x) {
        o_[n] = o;
        x_[n] = x;
        pair_[o][x] = n++;
      }
    // A side moves its own coin of one row: O to any other cell left of X,
    // X to any other cell right of O.
    for (int p = 0; p < kPairs; ++p) {
      for (int to = 0; to < x_[p]; ++to)
        if (to != o_[p]) next_[p][0].push_back(pair_[to][x_[p]]);
      for (int to = o_[p] + 1; to < 16; ++to)
        if (to != x_[p]) next_[p][1].push_back(pair_[o_[p]][to]);
    }
    for (int p = 0; p < kPairs; ++p)
      for (int side = 0; side <= 1; ++side)
        for (int q : next_[p][side]) previous_[q][side].push_back(p);
    Solve();
  }

  // side: 0 the computer (O coins) to move, 1 the player (X coins).
  uint8_t Status(const TPosition& p, int side) const {
    int s = 0;
    for (int r = rows_ - 1; r >= 0; --r)
      s = s * kPairs + pair_[p.ComputerColumn[r]][p.PlayerColumn[r]];
    return status_[size_t(s) * 2 + size_t(side)];
  }

 private:
  void Solve() {
    int states = 1;
    for (int r = 0; r < rows_; ++r) states *= kPairs;
    status_.assign(size_t(states) * 2, kUnsettled);
    std::vector<uint8_t> left(size_t(states) * 2);
    std::vector<uint32_t> queue;
    queue.reserve(size_t(states) * 2);
    int digits[3];
    for (int s = 0; s < states; ++s) {
      Split(s, digits);
      for (int side = 0; side <= 1; ++side) {
        size_t moves = 0;
        for (int r = 0; r < rows_; ++r) moves += next_[digits[r]][side].size();
        const size_t t = size_t(s) * 2 + size_t(side);
        left[t] = uint8_t(moves);
        if (moves == 0) {
          status_[t] = kLost;
          queue.push_back(uint32_t(t));
        }
      }
    }
    int weight[3] = {1, kPairs, kPairs * kPairs};
    for (size_t head = 0; head < queue.size(); ++head) {
      const uint32_t t = queue[head];
      const int s = int(t / 2), side = int(t % 2), mover = 1 - side;
      const bool lost = status_[t] == kLost;
      Split(s, digits);
      // The states from which the other side's move led here.
      for (int r = 0; r < rows_; ++r)
        for (int q : previous_[digits[r]][mover]) {
          const size_t u = size_t(s + (q - digits[r]) * weight[r]) * 2 + size_t(mover);
          if (status_[u] != kUnsettled) continue;
          if (lost) {
            status_[u] = kWon;
            queue.push_back(uint32_t(u));
          } else if (--left[u] == 0) {
            status_[u] = kLost;
            queue.push_back(uint32_t(u));
          }
        }
    }
  }
  void Split(int s, int* digits) const {
    for (int r = 0; r < rows_; ++r, s /= kPairs) digits[r] = s % kPairs;
  }

  int rows_;
  int o_[kPairs], x_[kPairs];
  int pair_[16][16] = {};
  std::vector<int> next_[kPairs][2], previous_[kPairs][2];
  std::vector<uint8_t> status_;
};

const TSolved& Solved(int rowCount) {
  static const TSolved two(2), three(3);
  return rowCount == 2 ? two : three;
}

bool Lost(const TPosition& p, int side) {
  const uint8_t status = Solved(p.rows).Status(p, side);
  EXPECT_NE(status, TSolved::kUnsettled) << "a draw";
  return status == TSolved::kLost;
}

TPosition Make(const std::vector<int>& o, const std::vector<int>& x) {
  TPosition p;
  p.rows = uint8_t(o.size());
  for (size_t r = 0; r < o.size(); ++r) {
    p.ComputerColumn[r] = uint8_t(o[r]);
    p.PlayerColumn[r] = uint8_t(x[r]);
  }
  return p;
}

TVerdict Verdict(const TSavedPosition& bytes) {
  const TPosition p = Decode<TPosition>(bytes);
  TVerdict v{Lost(p, 1), {}};
  // The player slides an X coin to any other cell right of its row's O coin.
  for (int r = 0; r < p.rows; ++r)
    for (int to = p.ComputerColumn[r] + 1; to < 16; ++to) {
      if (to == p.PlayerColumn[r]) continue;
      TPosition after = p;
      after.PlayerColumn[r] = uint8_t(to);
      v.moves[Bytes(after)] = Lost(after, 0);
    }
  return v;
}

TPosition FromPairs(const std::vector<int>& pairs) {
  TPosition p;
  p.rows = uint8_t(pairs.size());
  for (size_t r = 0; r < pairs.size(); ++r) {
    int n = pairs[r];
    for (int o = 0; o < 16; ++o) {
      if (n < 15 - o) {
        p.ComputerColumn[r] = uint8_t(o);
        p.PlayerColumn[r] = uint8_t(o + 1 + n);
        break;
      }
      n -= 15 - o;
    }
  }
  return p;
}

// Every position of game 4.
std::vector<TSavedPosition> AllOfTwo() {
  std::vector<TSavedPosition> all;
  for (int a = 0; a < kPairs; ++a)
    for (int b = 0; b < kPairs; ++b) all.push_back(Bytes(FromPairs({a, b})));
  return all;
}

// Game 6: the hand-worked positions, positions with a side shut in or
// nearly, and a seeded sample of all positions.
std::vector<TSavedPosition> SampleOfThree() {
  std::vector<TSavedPosition> some = {
      Bytes(Make({2, 3, 4}, {8, 10, 12})),     Bytes(Make({0, 0, 0}, {1, 1, 5})),
      Bytes(Make({0, 0, 0}, {2, 3, 4})),       Bytes(Make({0, 0, 0}, {1, 1, 1})),
      Bytes(Make({14, 14, 14}, {15, 15, 15})), Bytes(Make({14, 13, 0}, {15, 15, 1}))};
  std::mt19937 generator(20261211);
  std::uniform_int_distribution<int> pair(0, kPairs - 1);
  for (int i = 0; i < 2500; ++i)
    some.push_back(Bytes(FromPairs({pair(generator), pair(generator), pair(generator)})));
  return some;
}

void Show(TGameModule& m, const TSavedPosition& bytes) {
  As<TRowGame>(m).SetPosition(Decode<TPosition>(bytes));
}
TSavedPosition Held(const TGameModule& m) { return Bytes(As<TRowGame>(m).Position()); }
std::string Text(const TSavedPosition& bytes) {
  const TPosition p = Decode<TPosition>(bytes);
  std::vector<int> o, x;
  for (int r = 0; r < p.rows; ++r) {
    o.push_back(p.ComputerColumn[r]);
    x.push_back(p.PlayerColumn[r]);
  }
  return "O " + Join(o, " ") + " X " + Join(x, " ");
}

}  // namespace lanes

// ---- game 5: the ring of 24 cells ----------------------------------------------

namespace ring {

using game4::TPosition;

TPosition Make(int x1, int x2, int o1, int o2) {
  TPosition p;
  p.PlayerCell[0] = uint8_t(x1);
  p.PlayerCell[1] = uint8_t(x2);
  p.ComputerCell[0] = uint8_t(o1);
  p.ComputerCell[1] = uint8_t(o2);
  return p;
}

// A state: the cells of X coin 1, X coin 2, O coin 1, O coin 2 and the side
// to move (0 the computer, 1 the player) as one number.
int State(const TPosition& p, int side) {
  return (((p.PlayerCell[0] * 24 + p.PlayerCell[1]) * 24 + p.ComputerCell[0]) * 24 +
          p.ComputerCell[1]) *
             2 +
         side;
}
constexpr int kStates = 24 * 24 * 24 * 24 * 2;

// In forward order X coin 1, X coin 2, O coin 1, O coin 2, each on a cell of
// its own.
bool Valid(const TPosition& p) {
  auto ahead = [&p](int cell) { return (cell - p.PlayerCell[0] + 24) % 24; };
  const int x2 = ahead(p.PlayerCell[1]), o1 = ahead(p.ComputerCell[0]),
            o2 = ahead(p.ComputerCell[1]);
  return 0 < x2 && x2 < o1 && o1 < o2;
}

// A side slides one of its coins along the ring, either way, through free
// cells only.
std::vector<TPosition> Moves(const TPosition& p, int side) {
  std::vector<TPosition> out;
  const int cells[4] = {p.PlayerCell[0], p.PlayerCell[1], p.ComputerCell[0], p.ComputerCell[1]};
  auto free = [&cells](int c) { return std::find(cells, cells + 4, c) == cells + 4; };
  for (int coin = 0; coin <= 1; ++coin) {
    const int from = side == 1 ? p.PlayerCell[coin] : p.ComputerCell[coin];
    for (int way : {+1, -1})
      for (int c = (from + way + 24) % 24; free(c); c = (c + way + 24) % 24) {
        TPosition next = p;
        (side == 1 ? next.PlayerCell : next.ComputerCell)[coin] = uint8_t(c);
        out.push_back(next);
      }
  }
  return out;
}

TPosition FromState(int state) {
  const int s = state / 2;
  return Make(s / (24 * 24 * 24), s / (24 * 24) % 24, s / 24 % 24, s % 24);
}

// Retrograde analysis over every valid state, the moves into a state
// gathered from the moves out of all others.
const std::vector<uint8_t>& Status() {
  static const std::vector<uint8_t> status = [] {
    constexpr uint8_t kUnsettled = 0, kLost = 1, kWon = 2;
    std::vector<uint8_t> st(kStates, kUnsettled), left(kStates, 0);
    std::vector<int> into(kStates + 1, 0), from;
    std::vector<std::pair<int, int>> edges;
    for (int t = 0; t < kStates; ++t) {
      const TPosition p = FromState(t);
      if (!Valid(p)) continue;
      const std::vector<TPosition> moves = Moves(p, t % 2);
      left[size_t(t)] = uint8_t(moves.size());
      for (const TPosition& q : moves) edges.push_back({State(q, 1 - t % 2), t});
    }
    for (const auto& e : edges) ++into[size_t(e.first) + 1];
    for (int t = 0; t < kStates; ++t) into[size_t(t) + 1] += into[size_t(t)];
    from.resize(edges.size());
    std::vector<int> fill(into.begin(), into.end() - 1);
    for (const auto& e : edges) from[size_t(fill[size_t(e.first)]++)] = e.second;
    std::vector<int> queue;
    for (int t = 0; t < kStates; ++t)
      if (Valid(FromState(t)) && left[size_t(t)] == 0) {
        st[size_t(t)] = kLost;
        queue.push_back(t);
      }
    for (size_t head = 0; head < queue.size(); ++head) {
      const int t = queue[head];
      for (int k = into[size_t(t)]; k < into[size_t(t) + 1]; ++k) {
        const int u = from[size_t(k)];
        if (st[size_t(u)] != kUnsettled) continue;
        if (st[size_t(t)] == kLost) {
          st[size_t(u)] = kWon;
          queue.push_back(u);
        } else if (--left[size_t(u)] == 0) {
          st[size_t(u)] = kLost;
          queue.push_back(u);
        }
      }
    }
    return st;
  }();
  return status;
}

bool Lost(const TPosition& p, int side) {
  const uint8_t status = Status()[size_t(State(p, side))];
  EXPECT_NE(status, 0) << "a draw";
  return status == 1;
}

TVerdict Verdict(const TSavedPosition& bytes) {
  const TPosition p = Decode<TPosition>(bytes);
  TVerdict v{Lost(p, 1), {}};
  for (const TPosition& after : Moves(p, 1)) v.moves[Bytes(after)] = Lost(after, 0);
  return v;
}

// The hand-worked positions and a seeded sample of all valid positions.
std::vector<TSavedPosition> Sample() {
  std::vector<TSavedPosition> some = {Bytes(Make(0, 5, 10, 15)), Bytes(Make(0, 5, 10, 20)),
                                      Bytes(Make(0, 5, 10, 19)), Bytes(Make(12, 5, 6, 7)),
                                      Bytes(Make(5, 6, 7, 4)),   Bytes(Make(23, 0, 1, 2))};
  std::mt19937 generator(20261212);
  std::uniform_int_distribution<int> cell(0, 23);
  while (some.size() < 3000) {
    int c[4];
    for (int& k : c) k = cell(generator);
    const TPosition p = Make(c[0], c[1], c[2], c[3]);
    if (Valid(p)) some.push_back(Bytes(p));
  }
  return some;
}

void Show(TGameModule& m, const TSavedPosition& bytes) {
  As<TGame4>(m).SetPosition(Decode<TPosition>(bytes));
}
TSavedPosition Held(const TGameModule& m) { return Bytes(As<TGame4>(m).Position()); }
std::string Text(const TSavedPosition& bytes) {
  const TPosition p = Decode<TPosition>(bytes);
  return "X " + Join({p.PlayerCell[0], p.PlayerCell[1]}) + " O " +
         Join({p.ComputerCell[0], p.ComputerCell[1]});
}

}  // namespace ring

// ---- game 7: 2 to 5 coins in one row, moved left -----------------------------------

namespace line {

// The coins as the set bits of their columns.
std::vector<int> Columns(uint16_t mask) {
  std::vector<int> c;
  for (int i = 0; i < 16; ++i)
    if (mask >> i & 1) c.push_back(i);
  return c;
}

// A coin slides left to any cell of the room before it (up to the coin on
// its left, or the left end).
std::vector<uint16_t> Moves(uint16_t mask) {
  std::vector<uint16_t> out;
  int previous = -1;
  for (int c : Columns(mask)) {
    for (int to = previous + 1; to < c; ++to)
      out.push_back(uint16_t((mask & ~(1u << c)) | 1u << to));
    previous = c;
  }
  return out;
}

bool Lost(uint16_t mask) {
  static std::vector<int8_t> memo(1 << 16, -1);  // -1: not solved yet
  if (memo[mask] < 0) {
    bool lost = true;
    for (uint16_t next : Moves(mask)) lost = lost && !Lost(next);
    memo[mask] = lost;
  }
  return memo[mask] == 1;
}

TSavedPosition At(uint16_t mask) { return Bytes(Seven(Columns(mask))); }

uint16_t MaskOf(const TSavedPosition& bytes) {
  uint16_t mask = 0;
  for (int8_t c : Decode<game6::TPosition>(bytes).CoinColumn)
    if (c >= 0) mask = uint16_t(mask | 1u << c);
  return mask;
}

TVerdict Verdict(const TSavedPosition& bytes) {
  const uint16_t mask = MaskOf(bytes);
  TVerdict v{Lost(mask), {}};
  for (uint16_t next : Moves(mask)) v.moves[At(next)] = Lost(next);
  return v;
}

std::vector<TSavedPosition> All() {
  std::vector<TSavedPosition> all;
  for (int mask = 0; mask < 1 << 16; ++mask)
    if (std::popcount(unsigned(mask)) >= 2 && std::popcount(unsigned(mask)) <= 5)
      all.push_back(At(uint16_t(mask)));
  return all;
}

void Show(TGameModule& m, const TSavedPosition& bytes) {
  As<TGame6>(m).SetPosition(Decode<game6::TPosition>(bytes));
}
TSavedPosition Held(const TGameModule& m) { return Bytes(As<TGame6>(m).Position()); }
std::string Text(const TSavedPosition& bytes) { return "coins " + Join(Columns(MaskOf(bytes))); }

}  // namespace line

// ---- game 8: coins leaving at the left, one of them the euro ---------------------

namespace euro {

// The coins in columns 1..15 as set bits, and the euro coin's number from
// the left (0 once it has dropped out: the game is over).
struct TState {
  uint16_t mask;
  int euro;
};

TSavedPosition At(const TState& s) { return Bytes(Eight(line::Columns(s.mask), s.euro)); }

TState StateOf(const TSavedPosition& bytes) {
  const game7::TPosition p = Decode<game7::TPosition>(bytes);
  TState s{0, p.EuroIndex};
  for (int k = 0; k < p.CoinCount; ++k) s.mask = uint16_t(s.mask | 1u << p.CoinColumn[k]);
  return s;
}

// A coin slides left into the room before it; the first coin may reach the
// exit cell, column 0, and drops out of the game: the coins behind it move
// up a number, and the euro coin dropping out ends the game.
std::vector<TState> Moves(const TState& s) {
  std::vector<TState> out;
  if (s.euro == 0) return out;
  const std::vector<int> c = line::Columns(s.mask);
  for (size_t i = 0; i < c.size(); ++i)
    for (int to = i == 0 ? 0 : c[i - 1] + 1; to < c[i]; ++to) {
      const uint16_t without = uint16_t(s.mask & ~(1u << c[i]));
      if (to == 0)
        out.push_back({without, s.euro == 1 ? 0 : s.euro - 1});
      else
        out.push_back({uint16_t(without | 1u << to), s.euro});
    }
  return out;
}

bool Lost(const TState& s) {
  static std::vector<int8_t> memo(size_t(1 << 16) * 6, -1);
  const size_t key = size_t(s.mask) * 6 + size_t(s.euro);
  if (memo[key] < 0) {
    bool lost = true;  // the euro coin gone: the side to move has lost
    for (const TState& next : Moves(s)) lost = lost && !Lost(next);
    memo[key] = lost;
  }
  return memo[key] == 1;
}

TVerdict Verdict(const TSavedPosition& bytes) {
  const TState s = StateOf(bytes);
  TVerdict v{Lost(s), {}};
  for (const TState& next : Moves(s)) v.moves[At(next)] = Lost(next);
  return v;
}

// Every position of one to four coins in columns 1..15, the euro coin any
// of them, and a seeded sample of those with five (the module draws each
// position it is given: all 15015 of them would take it seconds).
std::vector<TSavedPosition> Sample() {
  std::vector<TSavedPosition> some, five;
  for (int mask = 2; mask < 1 << 16; mask += 2) {
    const int n = std::popcount(unsigned(mask));
    if (n <= 5)
      for (int e = 1; e <= n; ++e) (n < 5 ? some : five).push_back(At({uint16_t(mask), e}));
  }
  std::mt19937 generator(20261216);
  std::shuffle(five.begin(), five.end(), generator);
  some.insert(some.end(), five.begin(), five.begin() + 3000);
  return some;
}

void Show(TGameModule& m, const TSavedPosition& bytes) {
  As<TGame7>(m).SetPosition(Decode<game7::TPosition>(bytes));
}
TSavedPosition Held(const TGameModule& m) { return Bytes(As<TGame7>(m).Position()); }
std::string Text(const TSavedPosition& bytes) {
  const TState s = StateOf(bytes);
  return "coins " + Join(line::Columns(s.mask)) + " euro " + std::to_string(s.euro);
}

}  // namespace euro

// ---- game 9: a row of 16 cans ---------------------------------------------------------

namespace cans {

// One standing can, or two standing cans side by side, knocked over.
std::vector<uint16_t> Moves(uint16_t mask) {
  std::vector<uint16_t> out;
  for (int i = 0; i < 16; ++i) {
    if (mask >> i & 1) out.push_back(uint16_t(mask & ~(1u << i)));
    if (i < 15 && (mask >> i & 3) == 3) out.push_back(uint16_t(mask & ~(3u << i)));
  }
  return out;
}

bool Lost(uint16_t mask) {
  // Every move takes cans away: fewer cans first.
  static const std::vector<bool> lost = [] {
    std::vector<bool> t(1 << 16);
    std::vector<uint16_t> order;
    for (int m = 0; m < 1 << 16; ++m) order.push_back(uint16_t(m));
    std::stable_sort(order.begin(), order.end(),
                     [](uint16_t a, uint16_t b) { return std::popcount(a) < std::popcount(b); });
    for (uint16_t m : order) {
      bool l = true;
      for (uint16_t next : Moves(m)) l = l && !t[next];
      t[m] = l;
    }
    return t;
  }();
  return lost[mask];
}

TSavedPosition At(uint16_t mask) { return Bytes(game8::TPosition{mask}); }

TVerdict Verdict(const TSavedPosition& bytes) {
  const uint16_t mask = Decode<game8::TPosition>(bytes).Standing;
  TVerdict v{Lost(mask), {}};
  for (uint16_t next : Moves(mask)) v.moves[At(next)] = Lost(next);
  return v;
}

// Every row of at most three cans (a game's end), the start rows of every
// level, and a seeded sample of all rows (the module draws each row it is
// given: all 65536 would take it seconds).
std::vector<TSavedPosition> Sample() {
  std::vector<TSavedPosition> some;
  for (int mask = 0; mask < 1 << 16; ++mask)
    if (std::popcount(unsigned(mask)) <= 3) some.push_back(At(uint16_t(mask)));
  for (const auto& level : game8::StartMasks)
    for (uint16_t mask : level) some.push_back(At(mask));
  std::mt19937 generator(20261215);
  std::uniform_int_distribution<int> mask(0, 0xFFFF);
  for (int i = 0; i < 6000; ++i) some.push_back(At(uint16_t(mask(generator))));
  return some;
}

void Show(TGameModule& m, const TSavedPosition& bytes) {
  As<TGame8>(m).SetStanding(Decode<game8::TPosition>(bytes).Standing);
}
TSavedPosition Held(const TGameModule& m) {
  return Bytes(game8::TPosition{As<TGame8>(m).Standing()});
}
std::string Text(const TSavedPosition& bytes) {
  const uint16_t mask = Decode<game8::TPosition>(bytes).Standing;
  std::string s = "cans ";
  for (int i = 0; i < 16; ++i) s += (mask >> i & 1) ? '|' : '.';
  return s;
}

}  // namespace cans

const TGameModel kGames[] = {
    {"game1", 0, columns::Show, columns::Held, columns::Verdict, columns::Text, columns::All},
    {"game2", 1, grid::Show, grid::Held, grid::Verdict<false>, grid::Text, grid::All},
    {"game3", 2, grid::Show, grid::Held, grid::Verdict<true>, grid::Text, grid::All},
    {"game4", 3, lanes::Show, lanes::Held, lanes::Verdict, lanes::Text, lanes::AllOfTwo},
    {"game5", 4, ring::Show, ring::Held, ring::Verdict, ring::Text, ring::Sample},
    {"game6", 5, lanes::Show, lanes::Held, lanes::Verdict, lanes::Text, lanes::SampleOfThree},
    {"game7", 6, line::Show, line::Held, line::Verdict, line::Text, line::All},
    {"game8", 7, euro::Show, euro::Held, euro::Verdict, euro::Text, euro::Sample},
    {"game9", 8, cans::Show, cans::Held, cans::Verdict, cans::Text, cans::Sample},
};

// ---- positions worked out by hand ----------------------------------------------------

// A position, its verdict and its good moves, worked out by hand from the
// rules (the reasoning beside each line). They pin the coach down without
// the solvers above, and the solvers with it.
struct THandCase {
  uint8_t type;
  TSavedPosition position;
  bool good;
  std::vector<TSavedPosition> goodMoves;
};

using lanes::Make;

const std::vector<THandCase>& HandCases() {
  static const std::vector<THandCase> cases = {
      // Game 1: equal columns are "goed"; the good move evens them out.
      {0, columns::At(3, 2), false, {columns::At(2, 2)}},
      {0, columns::At(4, 4), true, {}},
      {0, columns::At(0, 5), false, {columns::At(0, 0)}},
      {0, columns::At(0, 0), true, {}},  // the final position
      {0, columns::At(12, 1), false, {columns::At(1, 1)}},
      // Game 2: the diagonal is "goed"; from (5, 9) only down onto it.
      {1, grid::At(5, 9), false, {grid::At(5, 5)}},
      {1, grid::At(3, 3), true, {}},
      {1, grid::At(0, 4), false, {grid::At(0, 0)}},
      // Game 3: the "goed" cells are Wythoff's pairs (0,0) (1,2) (3,5) (4,7)
      // (6,10) (8,13) and their mirror images.
      {2, grid::At(5, 9), false, {grid::At(5, 3)}},
      {2, grid::At(4, 7), true, {}},
      {2, grid::At(2, 2), false, {grid::At(1, 2), grid::At(2, 1), grid::At(0, 0)}},
      // Game 4: equal gaps are "goed" (the other side's move is answered in
      // the other row). Gaps 5 and 6: X of row 1 one cell right, or X of
      // row 2 one cell left.
      {3,
       Bytes(Make({2, 3}, {8, 10})),
       false,
       {Bytes(Make({2, 3}, {9, 10})), Bytes(Make({2, 3}, {8, 9}))}},
      {3, Bytes(Make({2, 3}, {8, 9})), true, {}},
      // Gaps 0 and 4: X of row 2 beside its O (shutting the O coins in), or X
      // of row 1 out to a gap of 4.
      {3,
       Bytes(Make({0, 0}, {1, 5})),
       false,
       {Bytes(Make({0, 0}, {1, 1})), Bytes(Make({0, 0}, {5, 5}))}},
      // Game 5: gap A (X coin 2 to O coin 1) equal to gap B (O coin 2 to X
      // coin 1) is "goed". A 4, B 8: X coin 1 to 20 (B 4) or X coin 2 to 1 (A 8).
      {4,
       Bytes(ring::Make(0, 5, 10, 15)),
       false,
       {Bytes(ring::Make(20, 5, 10, 15)), Bytes(ring::Make(0, 1, 10, 15))}},
      // A 4, B 3: X coin 1 one cell on (B 4) or X coin 2 one cell on (A 3).
      {4,
       Bytes(ring::Make(0, 5, 10, 20)),
       false,
       {Bytes(ring::Make(1, 5, 10, 20)), Bytes(ring::Make(0, 6, 10, 20))}},
      {4, Bytes(ring::Make(0, 5, 10, 19)), true, {}},
      // Game 6: gaps whose exclusive-or is 0 are "goed". Gaps 5, 6, 7 (xor
      // 4): each gap down to the xor of the other two.
      {5,
       Bytes(Make({2, 3, 4}, {8, 10, 12})),
       false,
       {Bytes(Make({2, 3, 4}, {4, 10, 12})), Bytes(Make({2, 3, 4}, {8, 6, 12})),
        Bytes(Make({2, 3, 4}, {8, 10, 8}))}},
      {5, Bytes(Make({0, 0, 0}, {2, 3, 4})), true, {}},  // gaps 1, 2, 3
      // Gaps 0, 0, 4: the 4 down to 0, or either 0 up to 4.
      {5,
       Bytes(Make({0, 0, 0}, {1, 1, 5})),
       false,
       {Bytes(Make({0, 0, 0}, {1, 1, 1})), Bytes(Make({0, 0, 0}, {5, 1, 5})),
        Bytes(Make({0, 0, 0}, {1, 5, 5}))}},
      // Game 7: pairs from the right, (6, 11) a heap of 4, (wall, 2) one of 2:
      // only the heap of 4 can come down to 2.
      {6, Bytes(Seven({2, 6, 11})), false, {Bytes(Seven({2, 6, 9}))}},
      {6, Bytes(Seven({2, 6, 9})), true, {}},
      {6, Bytes(Seven({0, 2})), false, {Bytes(Seven({0, 1}))}},
      {6, Bytes(Seven({0, 1, 2})), true, {}},  // the final position
      // Game 8: the euro coin first: drop it out.
      {7, Bytes(Eight({3, 7}, 1)), false, {Bytes(Eight({7}, 0))}},
      // Euro second, no room: coin 1 must drop out and hand the euro over.
      {7, Bytes(Eight({1, 2}, 2)), true, {}},
      // Euro second with room: close the room, so the other side has to.
      {7, Bytes(Eight({1, 4}, 2)), false, {Bytes(Eight({1, 2}, 2))}},
      // Game 9: eight cans in a row: the middle two, then mirror.
      {8, cans::At(0x0FF0), false, {cans::At(0x0E70)}},
      {8, cans::At(0x0010), false, {cans::At(0x0000)}},
      {8, cans::At(0x0011), true, {}},  // two single cans
  };
  return cases;
}

const TGameModel& ModelOf(uint8_t type) { return kGames[type]; }

// ---- a module on the stand-ins ------------------------------------------------------

// One game's module with a shell and a board of its own, the empty board drawn.
struct TStage {
  explicit TStage(uint8_t type) : game(MakeGame(type, screen.board)) {
    game->PrepareBoard();
  }
  TGameModule& Game() { return *game; }

  // What the controller does at the start of each of the player's turns.
  void PlayerTurn() {
    if (FindGame(game->Type())->resetsPlayerInput) game->ResetPlayerInput();
    shell.events.clear();
  }
  // The module's timer ticks until the event is raised (a thrown ball, a
  // sliding coin, blocks taken one by one).
  void TickUntil(ControllerEvent event) {
    for (int ticks = 0; ticks < 100000; ++ticks) {
      if (std::find(shell.events.begin(), shell.events.end(), event) != shell.events.end()) return;
      shell.Tick(*game);
    }
  }
  bool ScreenIsComposed() const {
    return screen.screen.Image() == screen.board.ComposeBitmap.Image();
  }

  TFakeShell shell;
  TFakeBoard screen;
  std::unique_ptr<TGameModule> game;
};

// Where the module's coach and the verdict differ, in words; empty when
// they agree.
std::string Disagreement(const TGameModule& m, const TVerdict& v,
                         std::string (*text)(const TSavedPosition&)) {
  std::ostringstream out;
  if (m.PositionIsGood() != v.good)
    out << " PositionIsGood " << m.PositionIsGood() << " (the rules: " << v.good << ");";
  const std::vector<TMoveValue> values = m.MoveValues();
  if (int(values.size()) != m.KeyMoveCount())
    out << " " << values.size() << " values for " << m.KeyMoveCount() << " key moves;";
  TPositionSet given;
  for (const TMoveValue& value : values)
    if (!given.emplace(value.after, value.good).second)
      out << " twice the move to " << text(value.after) << ";";
  for (const auto& [after, good] : v.moves) {
    const auto it = given.find(after);
    if (it == given.end())
      out << " no move to " << text(after) << ";";
    else if (it->second != good)
      out << " the move to " << text(after) << (it->second ? " called good;" : " not called good;");
  }
  for (const auto& [after, good] : given)
    if (v.moves.count(after) == 0) out << " a move to " << text(after) << " the rules have not;";
  return out.str();
}

class CoachMoves : public ::testing::TestWithParam<TGameModel> {
 protected:
  void SetUp() override { zam::RandSeed(20261213); }
  // The hand-worked positions of this game that still have a move.
  std::vector<TSavedPosition> Playable() const {
    std::vector<TSavedPosition> out;
    for (const THandCase& c : HandCases())
      if (c.type == GetParam().type && !GetParam().verdict(c.position).moves.empty())
        out.push_back(c.position);
    return out;
  }
};

// ---- the verdicts -----------------------------------------------------------------------

TEST_P(CoachMoves, VerdictsAgreeWithTheRulesSolvedHere) {
  const TGameModel& g = GetParam();
  TStage stage(g.type);
  int checked = 0, wrong = 0;
  std::ostringstream report;
  for (const TSavedPosition& p : g.positions()) {
    g.show(stage.Game(), p);
    ASSERT_EQ(g.held(stage.Game()), p) << g.text(p);
    const std::string differs = Disagreement(stage.Game(), g.verdict(p), g.text);
    ++checked;
    if (!differs.empty() && ++wrong <= 5) report << "\n  " << g.text(p) << ":" << differs;
  }
  EXPECT_EQ(wrong, 0) << "of " << checked << " positions, first ones:" << report.str();
  EXPECT_GT(checked, 100);
}

TEST(CoachMovesByHand, VerdictsAndGoodMovesWorkedOutByHand) {
  TFakeShell shell;
  TFakeBoard screen;
  for (const THandCase& c : HandCases()) {
    const TGameModel& g = ModelOf(c.type);
    const std::string where = std::string(g.name) + ", " + g.text(c.position);
    std::unique_ptr<TGameModule> game = MakeGame(c.type, screen.board);
    game->PrepareBoard();
    g.show(*game, c.position);
    EXPECT_EQ(game->PositionIsGood(), c.good) << where;
    std::vector<TSavedPosition> good;
    for (const TMoveValue& value : game->MoveValues())
      if (value.good) good.push_back(value.after);
    std::vector<TSavedPosition> expected = c.goodMoves;
    std::sort(good.begin(), good.end(), TByteOrder());
    std::sort(expected.begin(), expected.end(), TByteOrder());
    EXPECT_EQ(good, expected) << where;
    // The solvers reach the same.
    const TVerdict v = g.verdict(c.position);
    EXPECT_EQ(v.good, c.good) << where;
    std::vector<TSavedPosition> solved;
    for (const auto& [after, isGood] : v.moves)
      if (isGood) solved.push_back(after);
    EXPECT_EQ(solved, expected) << where;
  }
}

// ---- a move value is the position its move leaves ------------------------------------

TEST_P(CoachMoves, EachValueIsThePositionItsKeyMoveLeaves) {
  const TGameModel& g = GetParam();
  const std::vector<TSavedPosition> positions = Playable();
  ASSERT_FALSE(positions.empty());
  TStage stage(g.type);
  for (const TSavedPosition& p : positions) {
    g.show(stage.Game(), p);
    const std::vector<TMoveValue> values = stage.Game().MoveValues();
    ASSERT_EQ(int(values.size()), stage.Game().KeyMoveCount()) << g.text(p);
    for (int i = 0; i < int(values.size()); ++i) {
      g.show(stage.Game(), p);
      stage.PlayerTurn();
      stage.shell.PlayKeyMove(stage.Game(), i);
      stage.TickUntil(ControllerEvent::EvPlayerMoved);
      EXPECT_EQ(stage.shell.events, std::vector<ControllerEvent>{ControllerEvent::EvPlayerMoved})
          << g.text(p) << ", key move " << i;
      EXPECT_EQ(stage.Game().SavePosition(), values[size_t(i)].after)
          << g.text(p) << ", key move " << i << " left " << g.text(stage.Game().SavePosition())
          << ", its value says " << g.text(values[size_t(i)].after);
      EXPECT_EQ(g.held(stage.Game()), values[size_t(i)].after) << g.text(p) << ", key move " << i;
    }
  }
}

// Game 9's other gesture: the ball dragged under a can or a pair and let go
// knocks them over once it has risen; the position it leaves is the value
// of the move that knocks over the same cans.
TEST(CoachMovesGame9, AThrownBallLeavesThePositionOfItsMove) {
  struct Throw {
    uint16_t standing;
    int ballLeft;  // where the ball is let go: a place's left edge, or
                   // half a place on for the pair on both sides
    uint16_t knocked;
  };
  const Throw throws[] = {
      {0x0FF0, 200, 0x0020},  // under can 5
      {0x0FF0, 300, 0x0180},  // between cans 7 and 8
      {0x0011, 160, 0x0010},  // under can 4
  };
  for (const Throw& t : throws) {
    TStage stage(8);
    As<TGame8>(stage.Game()).SetStanding(t.standing);
    const std::vector<TMoveValue> values = stage.Game().MoveValues();
    const TSavedPosition expected = cans::At(uint16_t(t.standing & ~t.knocked));
    ASSERT_EQ(std::count_if(values.begin(), values.end(),
                            [&](const TMoveValue& v) { return v.after == expected; }),
              1);
    stage.PlayerTurn();
    // Onto the ball (its left edge at 0), take it 20 pixels in, along the lane.
    stage.shell.Mouse(stage.Game(), Move(20, 370));
    stage.shell.Mouse(stage.Game(), Press(20, 370));
    for (int x = 20; x <= t.ballLeft + 20; x += 10) stage.shell.Mouse(stage.Game(), Move(x, 370));
    stage.shell.Mouse(stage.Game(), Release(t.ballLeft + 20, 370));
    EXPECT_TRUE(stage.Game().Busy());
    stage.TickUntil(ControllerEvent::EvPlayerMoved);
    EXPECT_EQ(stage.shell.events, std::vector<ControllerEvent>{ControllerEvent::EvPlayerMoved});
    EXPECT_EQ(stage.Game().SavePosition(), expected) << cans::Text(stage.Game().SavePosition());
  }
}

// ---- a position kept as bytes and brought back ---------------------------------------

// The position, then the player's first key move and the computer's reply
// (the same seed: the same reply on every stage); the position as the
// module kept it before the moves.
TSavedPosition PlayFrom(TStage& stage, const TGameModel& g, const TSavedPosition& p) {
  zam::RandSeed(20261214);
  stage.PlayerTurn();
  g.show(stage.Game(), p);
  const TSavedPosition kept = stage.Game().SavePosition();
  stage.shell.PlayKeyMove(stage.Game(), 0);
  stage.TickUntil(ControllerEvent::EvPlayerMoved);
  if (!stage.Game().IsGameOver()) {
    stage.shell.StartComputerMove(stage.Game());
    stage.TickUntil(ControllerEvent::EvComputerMoved);
  }
  stage.PlayerTurn();
  return kept;
}

// A position kept before two moves comes back on a board that has gone on:
// the module holds it, draws it as its own setter draws it on a board with
// the same past, and goes on from it as from that one.
TEST_P(CoachMoves, ASavedPositionComesBackDrawnAsAFreshStart) {
  const TGameModel& g = GetParam();
  for (const TSavedPosition& p : Playable()) {
    TStage restored(g.type), set(g.type);
    const TSavedPosition saved = PlayFrom(restored, g, p);
    PlayFrom(set, g, p);
    EXPECT_EQ(saved, p) << g.text(p);
    ASSERT_NE(g.held(restored.Game()), p) << g.text(p);
    ASSERT_EQ(g.held(restored.Game()), g.held(set.Game())) << g.text(p);

    EXPECT_TRUE(restored.Game().RestorePosition(saved)) << g.text(p);
    g.show(set.Game(), p);
    EXPECT_EQ(g.held(restored.Game()), p) << g.text(g.held(restored.Game()));
    EXPECT_EQ(restored.Game().SavePosition(), saved);
    EXPECT_TRUE(restored.screen.screen.Image() == set.screen.screen.Image()) << g.text(p);
    EXPECT_TRUE(restored.ScreenIsComposed()) << g.text(p);
    ASSERT_EQ(restored.Game().KeyMoveCount(), set.Game().KeyMoveCount());
    const std::vector<TMoveValue> again = restored.Game().MoveValues(),
                                  first = set.Game().MoveValues();
    ASSERT_EQ(again.size(), first.size());
    ASSERT_FALSE(first.empty());
    for (size_t i = 0; i < again.size(); ++i) {
      EXPECT_EQ(again[i].after, first[i].after) << g.text(p) << ", move " << i;
      EXPECT_EQ(again[i].good, first[i].good) << g.text(p) << ", move " << i;
    }
    // The next move is played from the restored position.
    restored.shell.PlayKeyMove(restored.Game(), 0);
    restored.TickUntil(ControllerEvent::EvPlayerMoved);
    EXPECT_EQ(restored.Game().SavePosition(), first.front().after) << g.text(p);
  }
}

TEST_P(CoachMoves, BytesOfAnotherSizeAreRefused) {
  const TGameModel& g = GetParam();
  const TSavedPosition p = Playable().front();
  TStage stage(g.type);
  g.show(stage.Game(), p);
  const QImage before = stage.screen.screen.Image();
  TSavedPosition longer = p, shorter = p;
  longer.push_back(0);
  shorter.pop_back();
  for (const TSavedPosition& wrong : {longer, shorter, TSavedPosition{}}) {
    EXPECT_FALSE(stage.Game().RestorePosition(wrong)) << wrong.size() << " bytes";
    EXPECT_EQ(g.held(stage.Game()), p) << wrong.size() << " bytes";
    EXPECT_EQ(stage.Game().SavePosition(), p);
    EXPECT_TRUE(stage.screen.screen.Image() == before) << wrong.size() << " bytes";
  }
}

// Games 4 and 6 keep their positions in bytes of one size: a position with
// the other game's number of rows is no position of this game.
TEST(CoachMovesRows, APositionWithAnotherNumberOfRowsIsRefused) {
  const TSavedPosition two = Bytes(Make({2, 3}, {8, 10})),
                       three = Bytes(Make({2, 3, 4}, {8, 10, 12}));
  ASSERT_EQ(two.size(), three.size());
  struct Case {
    uint8_t type;
    TSavedPosition own, other;
  };
  for (const auto& [type, own, other] : {Case{3, two, three}, Case{5, three, two}}) {
    TStage stage(type);
    lanes::Show(stage.Game(), own);
    const QImage before = stage.screen.screen.Image();
    EXPECT_FALSE(stage.Game().RestorePosition(other)) << int(type);
    EXPECT_EQ(lanes::Held(stage.Game()), own) << int(type);
    EXPECT_TRUE(stage.screen.screen.Image() == before) << int(type);
  }
}

// Bytes of the right size that are no position of the game: pieces off the
// board, on one cell, out of order, or more coins than the row has slots.
// They are refused before anything is drawn or indexed with them.
TEST(CoachMovesBytes, PositionsNoGameCanHaveAreRefused) {
  game4::TPosition ringOnOneCell;  // all four coins on cell 0
  game6::TPosition lineOutOfOrder;
  const int8_t descending[6] = {9, 7, 5, 3, 1, 0};
  std::copy(descending, descending + 6, lineOutOfOrder.CoinColumn);
  game7::TPosition euroTooMany;
  euroTooMany.CoinCount = 200, euroTooMany.EuroIndex = 1;
  const int8_t columns[5] = {1, 2, 3, 4, 5};
  std::copy(columns, columns + 5, euroTooMany.CoinColumn);
  game7::TPosition euroPastTheCoins;
  euroPastTheCoins.CoinCount = 2, euroPastTheCoins.EuroIndex = 3;
  euroPastTheCoins.CoinColumn[0] = 4, euroPastTheCoins.CoinColumn[1] = 8;
  rows::TPosition laneOffTheStrip;
  laneOffTheStrip.rows = 2;
  laneOffTheStrip.ComputerColumn[0] = 2, laneOffTheStrip.PlayerColumn[0] = 200;
  laneOffTheStrip.ComputerColumn[1] = 3, laneOffTheStrip.PlayerColumn[1] = 9;
  rows::TPosition laneXBeforeO = laneOffTheStrip;
  laneXBeforeO.ComputerColumn[0] = 9, laneXBeforeO.PlayerColumn[0] = 4;
  const struct {
    uint8_t type;
    TSavedPosition bytes;
  } cases[] = {
      {0, Bytes(game0::TPosition{{200, 3}})},
      {1, Bytes(game1::TPosition{{100, -5}})},
      {2, Bytes(game1::TPosition{{3, 12}})},
      {3, Bytes(laneOffTheStrip)},
      {3, Bytes(laneXBeforeO)},
      {4, Bytes(ringOnOneCell)},
      {6, Bytes(lineOutOfOrder)},
      {7, Bytes(euroTooMany)},
      {7, Bytes(euroPastTheCoins)},
  };
  for (const auto& c : cases) {
    TStage stage(c.type);
    stage.Game().NewPosition(0);
    const TSavedPosition before = stage.Game().SavePosition();
    const QImage screen = stage.screen.screen.Image();
    EXPECT_FALSE(stage.Game().RestorePosition(c.bytes)) << "game " << c.type + 1;
    EXPECT_EQ(stage.Game().SavePosition(), before) << "game " << c.type + 1;
    EXPECT_TRUE(stage.screen.screen.Image() == screen) << "game " << c.type + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, CoachMoves, ::testing::ValuesIn(kGames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
