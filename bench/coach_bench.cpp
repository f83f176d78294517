// SPDX-License-Identifier: GPL-3.0-or-later
// What one answer of the coach costs in each game's worst case: the
// player's moves as values (MoveValues), the verdict on the position
// (PositionIsGood) and every good move in words (DescribeKeyMove), as a
// coach step asks them of the module; the controller also takes the moves
// as values at the start of every turn of the player. The worst case is
// the position with the most legal moves (on a tie, the most good ones to
// put in words), found before the runs by going through every position of
// the game's rules. After the runs a table gives each game's position, its
// moves, its good moves and the median time of an answer beside a frame of
// a 60 Hz screen (16.7 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/Unit2.h"
#include "games/catalogue.h"
#include "games/game0_rules.h"
#include "games/game1_rules.h"
#include "games/game2_rules.h"
#include "games/game3_rules.h"
#include "games/game4_rules.h"
#include "games/game5_rules.h"
#include "games/game6_rules.h"
#include "games/game7_rules.h"
#include "games/game8_rules.h"
#include "games/movevalues.h"
#include "medians.h"

namespace {

constexpr double kFrameNs = 1e9 / 60;  // one frame at 60 Hz

// The position found so far with the most legal moves, then the most good ones.
struct TWorst {
  TSavedPosition saved;
  int moves = -1, good = -1;
};

template <class P, class M, class Apply, class Good>
void Consider(TWorst& worst, const P& p, const std::vector<M>& moves, Apply apply, Good good) {
  const int n = int(moves.size());
  if (n < worst.moves) return;
  int g = 0;
  for (const M& m : moves) g += good(apply(p, m)) ? 1 : 0;
  if (n > worst.moves || g > worst.good) worst = {movevalues::Save(p), n, g};
}

// Calls `f` with every ascending choice of `k` columns from `first` to `last`.
void Choose(int k, int first, int last, std::vector<int>& chosen,
            const std::function<void(const std::vector<int>&)>& f) {
  if (int(chosen.size()) == k) {
    f(chosen);
    return;
  }
  for (int c = chosen.empty() ? first : chosen.back() + 1; c <= last; ++c) {
    chosen.push_back(c);
    Choose(k, first, last, chosen, f);
    chosen.pop_back();
  }
}

// Games 4 and 6: O left of X in each of `rowCount` rows.
TWorst WorstRows(int rowCount, bool (*isGood)(const rows::TPosition&)) {
  TWorst worst;
  rows::TPosition p;
  p.rows = uint8_t(rowCount);
  const auto apply = [](const rows::TPosition& q, const rows::TMove& m) {
    return rows::Apply(q, rows::SidePlayer, m);
  };
  const std::function<void(int)> row = [&](int r) {
    if (r == rowCount) {
      if (!rows::IsFinal(p))
        Consider(worst, p, rows::LegalMoves(p, rows::SidePlayer), apply, isGood);
      return;
    }
    for (int o = 0; o < rows::kColumns; ++o)
      for (int x = o + 1; x < rows::kColumns; ++x) {
        p.ComputerColumn[r] = uint8_t(o);
        p.PlayerColumn[r] = uint8_t(x);
        row(r + 1);
      }
  };
  row(0);
  return worst;
}

TWorst WorstOf(uint8_t gameType) {
  TWorst worst;
  switch (gameType) {
    case 0:
      for (int a = 0; a <= game0::kMaxHeight; ++a)
        for (int b = 0; b <= game0::kMaxHeight; ++b) {
          const game0::TPosition p{{uint8_t(a), uint8_t(b)}};
          if (!game0::IsFinal(p))
            Consider(worst, p, game0::LegalMoves(p), game0::Apply, game0::IsGood);
        }
      break;
    case 1:
    case 2:
      for (int c = 0; c < game1::kColumns; ++c)
        for (int r = 0; r < game1::kRows; ++r) {
          game1::TPosition p;
          p.CoinPos = {c, r};
          if (gameType == 1 && !game1::IsFinal(p))
            Consider(worst, p, game1::LegalMoves(p), game1::Apply, game1::IsGood);
          if (gameType == 2 && !game2::IsFinal(p))
            Consider(worst, p, game2::LegalMoves(p), game2::Apply, game2::IsGood);
        }
      break;
    case 3:
      return WorstRows(2, game3::IsGood);
    case 4: {
      // X coin 1 in cell 0, then X coin 2, O coin 1 and O coin 2 forward,
      // with the 20 empty cells shared out between the four gaps.
      const auto apply = [](const game4::TPosition& q, const game4::TMove& m) {
        return game4::Apply(q, game4::SidePlayer, m);
      };
      for (int x = 0; x <= 20; ++x)
        for (int a = 0; x + a <= 20; ++a)
          for (int m = 0; x + a + m <= 20; ++m) {
            game4::TPosition p;
            p.PlayerCell[0] = 0;
            p.PlayerCell[1] = uint8_t(x + 1);
            p.ComputerCell[0] = uint8_t(x + a + 2);
            p.ComputerCell[1] = uint8_t(x + a + m + 3);
            if (!game4::IsFinal(p))
              Consider(worst, p, game4::LegalMoves(p, game4::SidePlayer), apply, game4::IsGood);
          }
      break;
    }
    case 5:
      return WorstRows(3, game5::IsGood);
    case 6:
      // 2 to 5 coins in columns 0..15; the slots without a coin first.
      for (int k = 2; k <= 5; ++k) {
        std::vector<int> chosen;
        Choose(k, 0, 15, chosen, [&](const std::vector<int>& columns) {
          game6::TPosition p;
          for (int s = 0; s < 6 - k; ++s) p.CoinColumn[s] = int8_t(s - (6 - k));
          for (int i = 0; i < k; ++i) p.CoinColumn[6 - k + i] = int8_t(columns[size_t(i)]);
          if (!game6::IsFinal(p))
            Consider(worst, p, game6::LegalMoves(p), game6::Apply, game6::IsGood);
        });
      }
      break;
    case 7:
      // 2 to 5 coins in columns 1..15, any of them the euro coin.
      for (int k = 2; k <= 5; ++k) {
        std::vector<int> chosen;
        Choose(k, 1, 15, chosen, [&](const std::vector<int>& columns) {
          game7::TPosition p;
          p.CoinCount = uint8_t(k);
          for (int i = 0; i < k; ++i) p.CoinColumn[i] = int8_t(columns[size_t(i)]);
          for (int e = 1; e <= k; ++e) {
            p.EuroIndex = uint8_t(e);
            Consider(worst, p, game7::LegalMoves(p), game7::Apply, game7::IsGood);
          }
        });
      }
      break;
    case 8:
      for (uint32_t mask = 1; mask < 0x10000; ++mask) {
        const game8::TPosition p{uint16_t(mask)};
        Consider(worst, p, game8::LegalMoves(p), game8::Apply, game8::IsGood);
      }
      break;
    default:
      break;
  }
  return worst;
}

// One game's module on a board of its own, in its worst position.
struct TCase {
  uint8_t gameType;
  TWorst worst;
  TBoard board;
  std::unique_ptr<TGameModule> game;
  std::string position;
  int keyMoves = 0;
};

std::vector<std::unique_ptr<TCase>> MakeCases() {
  std::vector<std::unique_ptr<TCase>> cases;
  for (uint8_t t = 0; t < kGameCount; ++t) {
    auto c = std::make_unique<TCase>();
    c->gameType = t;
    c->worst = WorstOf(t);
    c->game = MakeGame(t, c->board);
    if (!c->game) continue;
    c->game->PrepareBoard();
    if (!c->game->RestorePosition(c->worst.saved)) {
      std::fprintf(stderr, "game %d: the worst position was not taken\n", t + 1);
      continue;
    }
    c->position = c->game->Describe();
    c->keyMoves = c->game->KeyMoveCount();
    cases.push_back(std::move(c));
  }
  return cases;
}

// One full answer: the moves as values, the verdict, the good moves in words.
void CoachAnswer(benchmark::State& state, TCase& c) {
  TGameModule& game = *c.game;
  for (auto _ : state) {
    const std::vector<TMoveValue> values = game.MoveValues();
    const bool good = game.PositionIsGood();
    std::vector<std::string> words;
    for (size_t i = 0; i < values.size(); ++i)
      if (values[i].good) words.push_back(game.DescribeKeyMove(int(i)));
    benchmark::DoNotOptimize(values.data());
    benchmark::DoNotOptimize(good);
    benchmark::DoNotOptimize(words.data());
  }
  state.counters["moves"] = c.worst.moves;
  state.counters["good"] = c.worst.good;
}

std::string Name(const TCase& c) { return "CoachAnswer/game" + std::to_string(c.gameType + 1); }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  zam_bench::InitializeWithMedians(argc, argv);
  const std::vector<std::unique_ptr<TCase>> cases = MakeCases();
  for (const auto& c : cases) {
    TCase* one = c.get();
    benchmark::RegisterBenchmark(Name(*one).c_str(),
                                 [one](benchmark::State& st) { CoachAnswer(st, *one); });
  }
  zam_bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-6s %6s %5s %5s %12s %10s  %s\n", "game", "moves", "keys", "good", "answer ns",
              "of frame", "position");
  for (const auto& c : cases) {
    const auto m = reporter.medians.find(Name(*c));
    if (m == reporter.medians.end()) continue;
    std::printf("%-6d %6d %5d %5d %12.1f %9.4f%%  %s\n", c->gameType + 1, c->worst.moves,
                c->keyMoves, c->worst.good, m->second, 100 * m->second / kFrameNs,
                c->position.c_str());
  }
  std::printf("a frame at 60 Hz: %.0f ns\n", kFrameNs);
  benchmark::Shutdown();
  return 0;
}
