// SPDX-License-Identifier: GPL-3.0-or-later
// The coach through the controller alone, with a stand-in view that logs
// what the coach shows, a stand-in board and a hall of fame in a folder of
// the test's own: the four steps of a turn, the way back to the first wrong
// move after a lost game, and what a helped (practice) game leaves of the
// levels, the stars, the score and the score file.
//
// Everything is played in game 1: two columns of blocks, a move takes one
// or more blocks from the top of one column, whoever takes the last block
// wins. A position is "goed" exactly when the two columns are equally high;
// every expected verdict, good move and key-move index below is worked out
// by hand from that rule. The keyboard's move order is the left column's
// moves (taking 1, 2, ... blocks) and then the right column's.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/Random.h"
#include "games/coach_text.h"
#include "games/fake_shell.h"
#include "games/game0.h"
#include "halloffame/scorerecord.h"
#include "halloffame/scores.h"
#include "shell/gamecontrol.h"
#include "temp_folder.h"

namespace {

using Columns = std::pair<int, int>;  // the left and the right column's height

const QString kWelcome = QStringLiteral("Welkom bij Zam - Spelen 1..9  , kies spel en naam");
const QString kWon = QStringLiteral("je hebt gewonnen !");
const QString kLost = QStringLiteral("computer heeft gewonnen");
const QString kYourMove = QStringLiteral("doe een zet ... ");

QString Practice(const QString& status) {
  return status + QString::fromStdString(coach_text::PracticeNote());
}

// The window as the controller sees it. What the coach shows is logged in
// order ("coach:<text>", "help:<game type>"), so a test sees exactly which
// calls a request made; the moves it marks are the controller's move
// cursor's.
class TCoachView final : public TControllerView {
 public:
  void EnableMenuControls(bool) override {}
  void EnableComputerBegins(bool) override {}
  void ShowStatus(MessageKind kind, const QString& text) override {
    statusKind = kind;
    status = text;
  }
  void SetActionCaption(const QString&) override {}
  void SetFocus(TFocus) override {}
  void ClearPlayer() override {}
  bool IsListedName(const QString&) const override { return false; }
  void ShowDirections(uint8_t) override {}
  void ShowRules(int) override {}
  void ShowScores(const uint8_t (&levels)[kGameCount]) override {
    std::copy(levels, levels + kGameCount, stars);
  }
  void RepaintScores() override {}
  void SetMoveTimer(bool enabled) override { timer = enabled; }
  void SetBoardCursor(Qt::CursorShape) override {}
  void ShowCoach(const QString& text) override {
    coach = text;
    log.push_back("coach:" + text.toStdString());
  }
  void OpenGameHelp(uint8_t gameType) override {
    log.push_back("help:" + std::to_string(gameType));
  }

  // What the coach showed since the last call.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
  }

  MessageKind statusKind = MsgInfo;
  QString status, coach;
  bool timer = false;
  uint8_t stars[kGameCount] = {};
  std::vector<std::string> log;
};

class CoachController : public ::testing::Test {
 protected:
  TGame0& Game1() { return *static_cast<TGame0*>(controller.GameModule(0)); }
  Columns Heights() {
    const game0::TPosition& p = Game1().Position();
    return {p.ColumnHeights[0], p.ColumnHeights[1]};
  }
  void SetColumns(Columns c) { Game1().SetPosition({{uint8_t(c.first), uint8_t(c.second)}}); }
  TGameState State() const { return controller.GameState(); }

  // Game 1 started for a player without a name: nothing is recorded.
  void StartAnonymousGame() {
    controller.InitController();
    controller.ChooseGame(0);
    controller.SetPlayer({});
    controller.DispatchEvent(ControllerEvent::EvAction);
    ASSERT_EQ(State(), TGameState::GsPlayerToMove);
  }

  // The player takes `count` blocks from column 1 (left) or 2 (right) with
  // the keyboard's move, and the position shows them taken.
  void Play(int column, int count) {
    ASSERT_EQ(State(), TGameState::GsPlayerToMove);
    const auto [left, right] = Heights();
    const int index = column == 1 ? count - 1 : left + count - 1;
    ASSERT_LT(index, Game1().KeyMoveCount());
    controller.PlayKeyMove(index);
    const Columns after = column == 1 ? Columns{left - count, right} : Columns{left, right - count};
    ASSERT_EQ(Heights(), after);
  }

  // The computer's move, one timer tick after another until it is made.
  void ComputerMoves() {
    ASSERT_EQ(State(), TGameState::GsComputerMoving);
    ASSERT_TRUE(view.timer);
    for (int ticks = 0; State() == TGameState::GsComputerMoving && ticks < 100000; ++ticks)
      controller.Tick();
    ASSERT_NE(State(), TGameState::GsComputerMoving);
  }

  InTempFolder folder;  // the hall of fame reads and writes ZamScores here
  TCoachView view;
  TFakeBoard screen;
  THallOfFame hall;  // outlives the controller, as the window's does
  TGameController controller{view, screen.board, hall};
};

// ---- the four steps of a turn -----------------------------------------------

struct TStepsCase {
  const char* name;
  Columns position;
  bool good;                       // the verdict on the position, by hand
  std::vector<std::string> moves;  // the good moves in words, by hand
  // The good move's key-move index; -1: none. Game 1 never has more than
  // one good move: only evening the columns gives even columns.
  int index;
  int play;             // the key move then played
  bool wins;            // that move takes the last block
  bool goodAfterReply;  // the verdict after the computer's reply
};
void PrintTo(const TStepsCase& c, std::ostream* os) { *os << c.name; }

const TStepsCase kStepsCases[] = {
    // Right column higher: the good move evens it; the left column's three
    // moves come first in key order, so taking 2 on the right is index 4.
    // The computer answers the even columns with a move that unbalances them.
    {"RightHigher", {3, 5}, false, {"neem 2 stenen van de rechter kolom"}, 4, 4, false, false},
    {"LeftHigher", {6, 2}, false, {"neem 4 stenen van de linker kolom"}, 3, 3, false, false},
    // An empty left column has no moves: the right column's are 0.. .
    {"LeftEmpty", {0, 3}, false, {"neem 3 stenen van de rechter kolom"}, 2, 2, true, false},
    {"OneBlockLeft", {1, 0}, false, {"neem 1 steen van de linker kolom"}, 0, 0, true, false},
    // Even columns: no good move; after any move the computer evens them.
    {"Even", {4, 4}, true, {}, -1, 0, false, true},
};

class CoachControllerSteps : public CoachController,
                             public ::testing::WithParamInterface<TStepsCase> {};

TEST_P(CoachControllerSteps, FourStepsInOrderAndAllGoesWithTheNextMove) {
  const TStepsCase& c = GetParam();
  zam::RandSeed(20261213);
  ASSERT_NO_FATAL_FAILURE(StartAnonymousGame());
  SetColumns(c.position);
  view.TakeLog();
  EXPECT_FALSE(controller.Practice());

  const std::string verdict = coach_text::Verdict(0, c.good);
  std::vector<std::vector<std::string>> expected;
  expected.push_back({"coach:" + verdict});
  expected.push_back({"coach:" + coach_text::GoodMoves(c.moves)});
  if (c.index >= 0)
    expected.push_back({"coach:" + coach_text::MoveReady(c.moves.front())});
  else
    expected.push_back({"coach:" + coach_text::NoMoveReady()});
  expected.push_back({"coach:" + coach_text::HelpOpened(0), "help:0"});
  // The move cursor after each step: step 2 marks the good move and keeps
  // the arrows to it, step 3 shows it ready for Enter, step 4 leaves it.
  struct TCursor {
    int index;
    std::vector<int> kept;
  };
  const bool any = c.index >= 0;
  const TCursor cursor[] = {{-1, {}},
                            {c.index, any ? std::vector<int>{c.index} : std::vector<int>{}},
                            {c.index, {}},
                            {c.index, {}}};
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(controller.CoachAvailable());
    EXPECT_TRUE(controller.Coach());
    EXPECT_EQ(controller.CoachStep(), step);
    EXPECT_EQ(view.TakeLog(), expected[size_t(step - 1)]);
    EXPECT_EQ(controller.KeyCursorIndex(), cursor[step - 1].index);
    EXPECT_EQ(controller.KeyCursorKept(), cursor[step - 1].kept);
    EXPECT_TRUE(controller.Practice());
    EXPECT_EQ(State(), TGameState::GsPlayerToMove);
    EXPECT_EQ(Heights(), c.position);  // the coach shows, it never moves
  }

  // The next move takes it all away: the rules box shows the rules again.
  ASSERT_NO_FATAL_FAILURE(controller.PlayKeyMove(c.play));
  EXPECT_EQ(view.TakeLog(), std::vector<std::string>{"coach:"});
  EXPECT_EQ(controller.CoachStep(), 0);
  if (c.wins) {
    EXPECT_EQ(State(), TGameState::GsGameOver);
    EXPECT_EQ(view.status, Practice(kWon));
    EXPECT_FALSE(controller.CoachAvailable());
    EXPECT_FALSE(controller.Coach());  // nothing to offer after a won game
    EXPECT_TRUE(view.TakeLog().empty());
    return;
  }
  // While the computer moves the coach has nothing to say.
  ASSERT_EQ(State(), TGameState::GsComputerMoving);
  EXPECT_FALSE(controller.CoachAvailable());
  EXPECT_FALSE(controller.Coach());
  EXPECT_TRUE(view.TakeLog().empty());
  ASSERT_NO_FATAL_FAILURE(ComputerMoves());
  ASSERT_EQ(State(), TGameState::GsPlayerToMove);
  // A new turn starts again at the first step.
  EXPECT_EQ(controller.CoachStep(), 0);
  EXPECT_TRUE(controller.Coach());
  EXPECT_EQ(controller.CoachStep(), 1);
  EXPECT_EQ(view.TakeLog(),
            std::vector<std::string>{"coach:" + coach_text::Verdict(0, c.goodAfterReply)});
}

INSTANTIATE_TEST_SUITE_P(Game1, CoachControllerSteps, ::testing::ValuesIn(kStepsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoachController, NothingToOfferInTheMenu) {
  controller.InitController();
  controller.ChooseGame(0);
  ASSERT_EQ(State(), TGameState::GsMenu);
  EXPECT_FALSE(controller.CoachAvailable());
  EXPECT_FALSE(controller.Coach());
  // Back in the menu from a game left with "menu".
  controller.SetPlayer({});
  controller.DispatchEvent(ControllerEvent::EvAction);
  ASSERT_EQ(State(), TGameState::GsPlayerToMove);
  controller.DispatchEvent(ControllerEvent::EvStop);
  ASSERT_EQ(State(), TGameState::GsMenu);
  EXPECT_FALSE(controller.CoachAvailable());
  EXPECT_FALSE(controller.Coach());
  EXPECT_TRUE(view.TakeLog().empty());
  EXPECT_EQ(controller.CoachStep(), 0);
}

// The coach's last words after a lost game do not stay behind in the menu:
// leaving the game with "menu" gives the rules box back to the rules, also
// those of the next game chosen there.
TEST_F(CoachController, ItsWordsGoWhenTheGameIsLeftForTheMenu) {
  ASSERT_NO_FATAL_FAILURE(StartAnonymousGame());
  // The computer begins from (2,1) and evens it to (1,1): every move of the
  // player gives odd columns, so the loss has no wrong move.
  SetColumns({2, 1});
  controller.DispatchEvent(ControllerEvent::EvComputerBegins);
  ASSERT_NO_FATAL_FAILURE(ComputerMoves());
  ASSERT_EQ(Heights(), Columns(1, 1));
  ASSERT_NO_FATAL_FAILURE(Play(1, 1));
  ASSERT_NO_FATAL_FAILURE(ComputerMoves());
  ASSERT_EQ(State(), TGameState::GsGameOver);
  view.TakeLog();
  ASSERT_TRUE(controller.Coach());
  ASSERT_EQ(view.TakeLog(), std::vector<std::string>{"coach:" + coach_text::NoWrongMove()});

  controller.DispatchEvent(ControllerEvent::EvStop);
  ASSERT_EQ(State(), TGameState::GsMenu);
  controller.ChooseGame(1);
  EXPECT_EQ(view.TakeLog(), std::vector<std::string>{"coach:"});
  EXPECT_TRUE(view.coach.isEmpty());
}

// ---- back to the first wrong move after a lost game ---------------------------

// A step of a game: the player's move or the computer's (the blocks taken
// from a column), or the board set to `columns` and the computer asked to
// move first from there.
struct TStep {
  enum TKind : uint8_t { Player, Computer, ComputerFrom } kind;
  int column, count;
};
TStep P(int column, int count) { return {TStep::Player, column, count}; }
TStep C(int column, int count) { return {TStep::Computer, column, count}; }
TStep From(int left, int right) { return {TStep::ComputerFrom, left, right}; }

// Moves up to the end of a game, then the coach's answer: back to the
// position before the first wrong move (a move to "fout" columns while even
// ones were in reach), or no wrong move made; or the game was won.
struct TRound {
  std::vector<TStep> steps;
  enum TEnd : uint8_t { BackTo, NoWrongMove, Won } end;
  Columns back;      // BackTo: the columns before the wrong move
  const char* move;  // BackTo: that move in words
};

struct TTakeBackCase {
  const char* name;
  Columns start;  // as the game deals it: 4..12 blocks a column
  std::vector<TRound> rounds;
};
void PrintTo(const TTakeBackCase& c, std::ostream* os) { *os << c.name; }

const TTakeBackCase kTakeBackCases[] = {
    // (6,4) is "fout" for the player: taking 2 on the left evens it. Taking 1
    // leaves (5,4) instead; from then on the player faces only even columns.
    {"WrongAtTheFirstMove",
     {6, 4},
     {{{P(1, 1), C(1, 1), P(1, 4), C(2, 4)},
       TRound::BackTo,
       {6, 4},
       "neem 1 steen van de linker kolom"}}},
    // A good first move to (4,4); the computer's (4,2) is "fout" again, and
    // the player's (4,1) misses (2,2). The last move, from (1,1), had no good
    // one in reach.
    {"GoodFirstMoveThenWrong",
     {7, 4},
     {{{P(1, 3), C(2, 2), P(2, 1), C(1, 3), P(1, 1), C(2, 1)},
       TRound::BackTo,
       {4, 2},
       "neem 1 steen van de rechter kolom"}}},
    {"TwoGoodMovesThenWrong",
     {9, 5},
     {{{P(1, 4), C(1, 3), P(2, 3), C(2, 1), P(1, 2), C(2, 1)},
       TRound::BackTo,
       {2, 1},
       "neem 2 stenen van de linker kolom"}}},
    // Even columns at the start: every position the player faced was "goed"
    // for the computer, so no move was wrong.
    {"EvenStartNoWrongMove",
     {4, 4},
     {{{P(1, 1), C(2, 1), P(2, 3), C(1, 3)}, TRound::NoWrongMove, {}, nullptr}}},
    {"EvenStartOneMoveEach", {12, 12}, {{{P(2, 12), C(1, 12)}, TRound::NoWrongMove, {}, nullptr}}},
    // Taken back, the game plays on: a good move, then a new wrong one; the
    // second loss goes back to that one, and the game is then won.
    {"TakenBackPlaysOnToTheNextWrongMove",
     {6, 4},
     {{{P(1, 1), C(1, 1), P(1, 4), C(2, 4)},
       TRound::BackTo,
       {6, 4},
       "neem 1 steen van de linker kolom"},
      {{P(1, 2), C(1, 1), P(2, 2), C(1, 1), P(1, 2), C(2, 2)},
       TRound::BackTo,
       {3, 4},
       "neem 2 stenen van de rechter kolom"},
      {{P(2, 1), C(1, 1), P(2, 1), C(1, 1), P(2, 1), C(2, 1), P(1, 1)}, TRound::Won, {}, nullptr}}},
    // Two wrong moves in one game: after the first, the board is set to
    // (2,2) and the computer moves first from there to (2,1), where the
    // player misses (1,1). Back to the first one.
    {"TwoWrongMovesBackToTheFirst",
     {6, 4},
     {{{P(1, 1), C(1, 1), From(2, 2), C(2, 1), P(1, 2), C(2, 1)},
       TRound::BackTo,
       {6, 4},
       "neem 1 steen van de linker kolom"}}},
};

// The seed with which the game deals the case's start and the computer,
// where it has a choice (even columns), makes the moves the case lists:
// found by running game 1's rules on a generator of that seed, drawn from
// in the order the game draws (the start, then each computer move). The
// test checks every position on the way, so a seed that does not fit shows.
uint64_t SeedFor(const TTakeBackCase& c) {
  for (uint64_t seed = 1; seed < 3000000; ++seed) {
    TSeededRandom rng(seed);
    game0::TPosition p = game0::RandomStart(rng);
    if (Columns{p.ColumnHeights[0], p.ColumnHeights[1]} != c.start) continue;
    bool fits = true;
    for (const TRound& round : c.rounds) {
      for (const TStep& s : round.steps) {
        if (s.kind == TStep::ComputerFrom) {
          p = {{uint8_t(s.column), uint8_t(s.count)}};
          continue;
        }
        const game0::TMove m{uint8_t(s.column), uint8_t(s.count)};
        if (s.kind == TStep::Computer && !(game0::ComputerMove(p, rng) == m)) fits = false;
        if (!fits) break;
        p.ColumnHeights[s.column - 1] = uint8_t(p.ColumnHeights[s.column - 1] - s.count);
      }
      if (!fits) break;
      if (round.end == TRound::BackTo)
        p = {{uint8_t(round.back.first), uint8_t(round.back.second)}};
    }
    if (fits) return seed;
  }
  return 0;
}

class CoachControllerTakeBack : public CoachController,
                                public ::testing::WithParamInterface<TTakeBackCase> {};

TEST_P(CoachControllerTakeBack, BackToTheFirstWrongMove) {
  const TTakeBackCase& c = GetParam();
  const uint64_t seed = SeedFor(c);
  ASSERT_NE(seed, 0u) << "no seed deals this game";
  controller.InitController();
  controller.ChooseGame(0);
  controller.SetPlayer({});
  zam::RandSeed(seed);
  controller.DispatchEvent(ControllerEvent::EvAction);
  ASSERT_EQ(State(), TGameState::GsPlayerToMove);
  ASSERT_EQ(Heights(), c.start);

  int roundNumber = 0;
  for (const TRound& round : c.rounds) {
    SCOPED_TRACE(++roundNumber);
    for (const TStep& s : round.steps) {
      switch (s.kind) {
        case TStep::Player:
          ASSERT_NO_FATAL_FAILURE(Play(s.column, s.count));
          break;
        case TStep::ComputerFrom:
          ASSERT_EQ(State(), TGameState::GsPlayerToMove);
          SetColumns({s.column, s.count});
          controller.DispatchEvent(ControllerEvent::EvComputerBegins);
          break;
        case TStep::Computer: {
          const auto [left, right] = Heights();
          ASSERT_NO_FATAL_FAILURE(ComputerMoves());
          const Columns after =
              s.column == 1 ? Columns(left - s.count, right) : Columns(left, right - s.count);
          EXPECT_EQ(Heights(), after);
          break;
        }
      }
    }
    ASSERT_EQ(State(), TGameState::GsGameOver);
    view.TakeLog();
    if (round.end == TRound::Won) {
      EXPECT_EQ(view.status, Practice(kWon));  // a game taken back is practice
      EXPECT_FALSE(controller.Coach());
      EXPECT_TRUE(view.TakeLog().empty());
      continue;
    }
    EXPECT_EQ(view.status, roundNumber == 1 ? kLost : Practice(kLost));
    EXPECT_TRUE(controller.CoachAvailable());
    EXPECT_TRUE(controller.Coach());
    if (round.end == TRound::NoWrongMove) {
      EXPECT_EQ(view.TakeLog(), std::vector<std::string>{"coach:" + coach_text::NoWrongMove()});
      EXPECT_EQ(State(), TGameState::GsGameOver);
      EXPECT_EQ(Heights(), Columns(0, 0));
      continue;
    }
    EXPECT_EQ(view.TakeLog(),
              std::vector<std::string>{"coach:" + coach_text::TakenBack(round.move)});
    ASSERT_EQ(State(), TGameState::GsPlayerToMove);
    ASSERT_EQ(Heights(), round.back);
    EXPECT_EQ(view.status, kYourMove);
    EXPECT_TRUE(controller.Practice());
    EXPECT_EQ(controller.CoachStep(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Game1, CoachControllerTakeBack, ::testing::ValuesIn(kTakeBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what a helped game counts --------------------------------------------------

// Bert's stored levels: 2 in game 1, 3 in game 2. The total score weighs
// each game's level by its number: 1 x 2 + 2 x 3 = 8.
const QString kName = QStringLiteral("Bert");
const QString kPassword = QStringLiteral("geheim");
constexpr uint32_t kStoredLevels = 2 | (3 << 3);

class CoachControllerCounting : public CoachController {
 protected:
  // Bert in the score file, signed in (picked from the list) to game 1.
  void SignInBert() {
    hall.RecordResult(kName, kPassword, kStoredLevels);
    ASSERT_TRUE(hall.Save());
    fileBefore = FileBytes();
    ASSERT_FALSE(fileBefore.isEmpty());
    controller.InitController();
    controller.ChooseGame(0);
    controller.SetPlayer({kName, kPassword, true});
    controller.DispatchEvent(ControllerEvent::EvAction);
    ASSERT_TRUE(controller.SignedIn());
    ASSERT_EQ(State(), TGameState::GsPlayerToMove);
    ASSERT_EQ(controller.Levels()[0], 2);
    ASSERT_EQ(view.stars[0], 2);
  }
  QByteArray FileBytes() const {
    QFile file(folder.Path() + QStringLiteral("/") + QString::fromLatin1(kScoreFile));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Game 1's level everywhere it shows: the controller, the stars, the
  // hall of fame's record and its total score.
  void ExpectLevel(int level, uint32_t stored, int total) {
    EXPECT_EQ(controller.Levels()[0], level);
    EXPECT_EQ(controller.Levels()[1], 3);
    EXPECT_EQ(view.stars[0], level);
    EXPECT_EQ(hall.Ranking().StoredLevelsOf(kName), stored);
    EXPECT_EQ(TotalScore(hall.Ranking().StoredLevelsOf(kName)), total);
  }
  // The player takes the last block.
  void Win() {
    SetColumns({1, 0});
    ASSERT_NO_FATAL_FAILURE(Play(1, 1));
    ASSERT_EQ(State(), TGameState::GsGameOver);
  }

  QByteArray fileBefore;
};

enum class TEnd : uint8_t { Win, Loss, Stop };

struct TCountCase {
  const char* name;
  int requests;  // to the coach during the game; 0: not helped
  TEnd end;
  int level;        // game 1's level after the game
  uint32_t stored;  // the levels then in the hall of fame
  int total;        // and their total score
  QString status;
  int nextLevel;  // after the next game, won without help
  uint32_t nextStored;
  int nextTotal;
};
void PrintTo(const TCountCase& c, std::ostream* os) { *os << c.name; }

const TCountCase kCountCases[] = {
    {"WonCounts", 0, TEnd::Win, 3, 27, 9, kWon, 4, 28, 10},
    {"LostCounts", 0, TEnd::Loss, 1, 25, 7, kLost, 2, 26, 8},
    {"MenuCountsAsALoss", 0, TEnd::Stop, 1, 25, 7, kWelcome, 2, 26, 8},
    {"HelpedWonCountsNot", 1, TEnd::Win, 2, 26, 8, Practice(kWon), 3, 27, 9},
    {"HelpedLostCountsNot", 4, TEnd::Loss, 2, 26, 8, Practice(kLost), 3, 27, 9},
    {"HelpedMenuCostsNothing", 2, TEnd::Stop, 2, 26, 8, kWelcome, 3, 27, 9},
};

class CoachControllerCountingCases : public CoachControllerCounting,
                                     public ::testing::WithParamInterface<TCountCase> {};

TEST_P(CoachControllerCountingCases, AHelpedGameChangesNothingTheNextCountsAgain) {
  const TCountCase& c = GetParam();
  zam::RandSeed(20261214);
  ASSERT_NO_FATAL_FAILURE(SignInBert());

  switch (c.end) {
    case TEnd::Win:
      SetColumns({1, 0});
      break;
    case TEnd::Loss:
      SetColumns({1, 1});
      break;
    case TEnd::Stop:
      SetColumns({5, 3});
      break;
  }
  for (int r = 0; r < c.requests; ++r) ASSERT_TRUE(controller.Coach());
  EXPECT_EQ(controller.Practice(), c.requests > 0);
  switch (c.end) {
    case TEnd::Win:
      ASSERT_NO_FATAL_FAILURE(Play(1, 1));
      break;
    case TEnd::Loss:
      ASSERT_NO_FATAL_FAILURE(Play(1, 1));
      ASSERT_NO_FATAL_FAILURE(ComputerMoves());
      break;
    case TEnd::Stop:
      controller.DispatchEvent(ControllerEvent::EvStop);
      break;
  }
  ASSERT_EQ(State(), c.end == TEnd::Stop ? TGameState::GsMenu : TGameState::GsGameOver);
  EXPECT_EQ(view.status, c.status);
  ExpectLevel(c.level, c.stored, c.total);
  ASSERT_TRUE(hall.Save());
  if (c.requests > 0)
    EXPECT_EQ(FileBytes(), fileBefore);
  else
    EXPECT_NE(FileBytes(), fileBefore);

  // The next game, not helped, counts as before.
  const QByteArray fileBetween = FileBytes();
  controller.DispatchEvent(ControllerEvent::EvAction);
  ASSERT_EQ(State(), TGameState::GsPlayerToMove);
  EXPECT_FALSE(controller.Practice());
  ASSERT_NO_FATAL_FAILURE(Win());
  EXPECT_EQ(view.status, kWon);
  ExpectLevel(c.nextLevel, c.nextStored, c.nextTotal);
  ASSERT_TRUE(hall.Save());
  EXPECT_NE(FileBytes(), fileBetween);
}

INSTANTIATE_TEST_SUITE_P(Game1, CoachControllerCountingCases, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A lost game has counted when it ends, and taking it back does not undo
// that (else no loss would ever count); what is played on from the position
// taken back is practice: once won, it changes no level, no star, no score
// and nothing in the file.
TEST_F(CoachControllerCounting, ALossTakenBackStaysCountedAndWhatFollowsIsPractice) {
  zam::RandSeed(20261215);
  ASSERT_NO_FATAL_FAILURE(SignInBert());
  // The computer begins from (2,2) and takes one block: (1,2) or (2,1).
  SetColumns({2, 2});
  controller.DispatchEvent(ControllerEvent::EvComputerBegins);
  ASSERT_NO_FATAL_FAILURE(ComputerMoves());
  ASSERT_EQ(State(), TGameState::GsPlayerToMove);
  const Columns faced = Heights();
  ASSERT_TRUE(faced == Columns(1, 2) || faced == Columns(2, 1));
  const int high = faced.first == 2 ? 1 : 2;
  // Taking both blocks of the high column misses (1,1): the computer wins.
  ASSERT_NO_FATAL_FAILURE(Play(high, 2));
  ASSERT_NO_FATAL_FAILURE(ComputerMoves());
  ASSERT_EQ(State(), TGameState::GsGameOver);
  EXPECT_EQ(view.status, kLost);
  constexpr uint32_t kAfterLoss = 1 | (3 << 3);
  ExpectLevel(1, kAfterLoss, 7);
  ASSERT_TRUE(hall.Save());
  const QByteArray fileAfterLoss = FileBytes();
  EXPECT_NE(fileAfterLoss, fileBefore);

  ASSERT_TRUE(controller.Coach());
  ASSERT_EQ(State(), TGameState::GsPlayerToMove);
  ASSERT_EQ(Heights(), faced);
  EXPECT_TRUE(controller.Practice());
  // Played on: (1,1), the computer takes one, the player the last.
  ASSERT_NO_FATAL_FAILURE(Play(high, 1));
  ASSERT_NO_FATAL_FAILURE(ComputerMoves());
  ASSERT_NO_FATAL_FAILURE(Play(Heights().first == 1 ? 1 : 2, 1));
  ASSERT_EQ(State(), TGameState::GsGameOver);
  EXPECT_EQ(view.status, Practice(kWon));
  ExpectLevel(1, kAfterLoss, 7);
  ASSERT_TRUE(hall.Save());
  EXPECT_EQ(FileBytes(), fileAfterLoss);
}

}  // namespace
