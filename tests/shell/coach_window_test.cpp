// SPDX-License-Identifier: GPL-3.0-or-later
// The coach of the main window ("tip", Ctrl+T) in games of game 1 played
// with the keys alone: after one real click every key goes where a
// player's key arrives, to the control with the focus. Each step's words
// in the rules box, the move the board then shows, what Enter plays, the
// help page step 4 opens, the button's state, the take-back after a loss
// and the score of a helped game are checked against texts and positions
// worked out by hand below (game 1: good positions have equal columns).
#include <QAccessible>
#include <QTimer>
#include <string>
#include <vector>

#include "drawing/accessible.h"
#include "help/help_unit.h"
#include "shell/shell_fixture.h"

namespace {

// Game 1 in words, written out here.
std::string Stones(int n) { return std::to_string(n) + (n == 1 ? " steen" : " stenen"); }
std::string MoveWords(int column, int count) {
  return "neem " + Stones(count) + " van de " + (column == 1 ? "linker" : "rechter") + " kolom";
}
std::string PositionWords(int left, int right) {
  return "Linker kolom: " + Stones(left) + ", rechter kolom: " + Stones(right) + ".";
}

const std::string kRulesStart = "Neem per zet een willekeurig aantal stenen van een kolom weg.";
const std::string kSign = "In dit spel is een stand \"goed\" als beide kolommen even hoog zijn.";
const std::string kWrong =
    "Je stand is \"fout\": er is een zet naar een \"goede\" stand. Vind je die, dan kan de "
    "computer niet meer winnen. " +
    kSign;
const std::string kGood =
    "Je stand is \"goed\": elke zet geeft een \"foute\" stand, dus de computer kan winnen. " +
    kSign;
const std::string kNoGoodMove = "Er is geen goede zet: elke zet geeft een \"foute\" stand.";
const std::string kNoMoveToShow =
    "Er is geen goede zet om te tonen: elke zet geeft een \"foute\" stand.";
const std::string kHelpOpened = "De help over game 1 is geopend.";
const std::string kPractice = "  (oefenspel: telt niet mee)";
std::string OneGoodMove(const std::string& move) { return "Er is 1 goede zet: " + move + "."; }
std::string Ready(const std::string& move) {
  return "Deze goede zet staat klaar: " + move + ". Speel hem met Enter of met de muis.";
}

// A move of game 1: column (1 left, 2 right) and blocks taken.
struct TMoveByHand {
  int column, count;
};
// The winning move where the columns differ (take the difference from the
// higher one), else the smallest move of the key order (left column first).
TMoveByHand BestMove(int left, int right) {
  if (left > right) return {1, left - right};
  if (right > left) return {2, right - left};
  return left > 0 ? TMoveByHand{1, 1} : TMoveByHand{2, 1};
}

class CoachWindow : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    TAnnouncer::Watcher = [this](TAnnouncer*, const QString& text) {
      said.push_back(text.toStdString());
    };
  }
  void TearDown() override {
    TAnnouncer::Watcher = nullptr;
    ShellTest::TearDown();
  }

  // A key as the player presses it, at the control with the focus; then
  // the event loop runs once, as it does between two presses.
  void Key(int key, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : form.get(), Qt::Key(key), mods);
    QApplication::processEvents();
  }
  // Ctrl+T where no window is to open: one that opens all the same is a
  // failure, and is closed so the test goes on.
  void Tip() {
    QObject guard;  // a check still waiting when Ctrl+T is done goes with it
    QTimer::singleShot(0, &guard, [] {
      if (QWidget* opened = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "Ctrl+T opened " << opened->metaObject()->className();
        opened->close();
      }
    });
    Key(Qt::Key_T, Qt::ControlModifier);
  }

  static std::string Read(QWidget* w, QAccessible::Text what) {
    return QAccessible::queryAccessibleInterface(w)->text(what).toStdString();
  }
  std::string Rules() const { return Read(form->largemsgbox, QAccessible::Description); }
  std::string Board() const { return Read(form->box1, QAccessible::Description); }
  std::string Total() const { return form->totalscore->text().toStdString(); }
  std::string Scores() const { return Read(form->scoreBox, QAccessible::Description); }
  // The score box's words and the total for level `level` in game 1 and
  // none in the others: game 1 scores one point a level.
  static std::string ScoresFor(int level) {
    std::string out =
        "spel 1: level " + std::to_string(level) + ", " + std::to_string(level) + " punten";
    for (int game = 2; game <= 9; ++game)
      out += "; spel " + std::to_string(game) + ": level 0, 0 punten";
    return out;
  }
  std::pair<int, int> Columns() {
    const auto& h = Game1().Position().ColumnHeights;
    return {h[0], h[1]};
  }
  // How many of the messages said since `from` hold `text`.
  int TimesSaid(const std::string& text, size_t from = 0) const {
    int n = 0;
    for (size_t i = from; i < said.size(); ++i)
      for (size_t at = said[i].find(text); at != std::string::npos; at = said[i].find(text, at + 1))
        ++n;
    return n;
  }

  // Level `level` in game 1, shown as a sign-in with stored levels shows it.
  void GiveLevel(int level) {
    SetLevel(0, level);
    form->RepaintScores();
    QApplication::processEvents();
    ASSERT_EQ(Total(), std::to_string(level));
  }

  // One real click, on "menu" (nothing to do in the menu): the keys go
  // to that button from then on. Then 1 chooses game 1 and Ctrl+N starts it.
  void StartByKeys() {
    QTest::mouseClick(form->stopBtn, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), form->stopBtn);
    Key(Qt::Key_1);
    ASSERT_EQ(Controller().GameType(), 0);
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
    ASSERT_EQ(QApplication::focusWidget(), form->box1);
  }

  // Steps the cursor with the right arrow until the board names `move`,
  // and plays it with Enter.
  void Play(const std::string& move) {
    const std::string shown = " Gekozen zet: " + move + ".";
    for (int step = 0; step < 30; ++step) {
      Key(Qt::Key_Right);
      const std::string board = Board();
      if (board.size() >= shown.size() &&
          board.compare(board.size() - shown.size(), shown.size(), shown) == 0) {
        Key(Qt::Key_Return);
        return;
      }
    }
    FAIL() << "the cursor never showed: " << move << "\nboard: " << Board();
  }
  void Play(TMoveByHand m) { Play(MoveWords(m.column, m.count)); }

  // Plays the game to its end: each turn the move BestMove picks, then the
  // computer's reply.
  void PlayToTheEnd() {
    for (int turn = 0; Controller().GameState() == TGameState::GsPlayerToMove && turn < 30;
         ++turn) {
      const auto [left, right] = Columns();
      Play(BestMove(left, right));
      RunTimer();
    }
    ASSERT_EQ(Controller().GameState(), TGameState::GsGameOver);
  }

  // What Ctrl+T showed when it opened a window: the help window, its page
  // and the control that had the keys.
  struct TOpened {
    QWidget* dialog = nullptr;
    int page = 0;
    std::string pageName;
    QWidget* focus = nullptr;
  };
  // Ctrl+T expecting the help to open: once the window has the keys, reads
  // it and closes it with Escape at its focused control (a window that never
  // gets the keys is closed all the same, so the test goes on).
  TOpened TipOpeningHelp() {
    TOpened seen;
    QObject guard;  // the look still waiting when Ctrl+T is done goes with it
    QTimer::singleShot(0, &guard, [&seen] {
      const auto ready = [] {
        QWidget* modal = QApplication::activeModalWidget();
        QWidget* focus = QApplication::focusWidget();
        return modal && focus && modal->isAncestorOf(focus);
      };
      const bool hasKeys = QTest::qWaitFor(ready, 5000);
      seen.dialog = QApplication::activeModalWidget();
      if (!seen.dialog) return;
      if (auto* help = qobject_cast<Thelpform*>(seen.dialog)) {
        seen.page = help->CurrentPage;
        seen.pageName = Read(help->helpbox, QAccessible::Name);
      }
      if (!hasKeys) {
        seen.dialog->close();
        return;
      }
      seen.focus = QApplication::focusWidget();
      QTest::keyClick(seen.focus, Qt::Key_Escape);
    });
    Key(Qt::Key_T, Qt::ControlModifier);
    if (seen.dialog) {
      EXPECT_FALSE(seen.dialog->isVisible()) << "Escape closed the help";
      // The desktop gives the main window the keyboard back.
      QApplication::setActiveWindow(form.get());
      QApplication::processEvents();
    }
    return seen;
  }

  std::vector<std::string> said;  // every message the window's announcer said
};

// A position set on the board, the coach's four steps and the move played
// after one of them.
struct TCoachCase {
  const char* name;
  int left, right;
  std::string verdict, goodMoves, ready;
  std::string goodMove;  // empty: none
  int enterAfter;        // the step after which Enter is pressed
  int leftAfter, rightAfter;
};

void PrintTo(const TCoachCase& c, std::ostream* out) { *out << c.name; }

class CoachSteps : public CoachWindow, public ::testing::WithParamInterface<TCoachCase> {};

const std::string kTake2Left = MoveWords(1, 2);
const std::string kTake5Right = MoveWords(2, 5);
const std::string kTake1Right = MoveWords(2, 1);

INSTANTIATE_TEST_SUITE_P(
    Positions, CoachSteps,
    ::testing::Values(
        // 5 and 3: take 2 from the left; Enter once the help has been shown.
        TCoachCase{"FiveAndThree", 5, 3, kWrong, OneGoodMove(kTake2Left), Ready(kTake2Left),
                   kTake2Left, 4, 3, 3},
        // 1 and 6: take 5 from the right, played at the marking of step 2.
        TCoachCase{"OneAndSix", 1, 6, kWrong, OneGoodMove(kTake5Right), Ready(kTake5Right),
                   kTake5Right, 2, 1, 1},
        // 0 and 1: the last block, played at step 3: a won game.
        TCoachCase{"LastBlock", 0, 1, kWrong, OneGoodMove(kTake1Right), Ready(kTake1Right),
                   kTake1Right, 3, 0, 0},
        // 3 and 3: no good move; nothing is shown, Enter shows the first
        // move and a second Enter plays it (1 from the left).
        TCoachCase{"EqualColumns", 3, 3, kGood, kNoGoodMove, kNoMoveToShow, "", 4, 2, 3}),
    [](const ::testing::TestParamInfo<TCoachCase>& info) { return info.param.name; });

TEST_P(CoachSteps, EachPressIsOneStepAndEnterPlaysTheGoodMove) {
  const TCoachCase& c = GetParam();
  StartByKeys();
  // Level 2 (the start signed in anonymously with none): a counted win
  // would raise it, a counted loss lower it.
  GiveLevel(2);
  Game1().SetPosition({{uint8_t(c.left), uint8_t(c.right)}});
  const std::string rules = Rules();
  ASSERT_EQ(rules.rfind(kRulesStart, 0), 0u) << rules;
  const std::string status = Status().toStdString();
  const std::string position = PositionWords(c.left, c.right);
  const std::string marked = position + " Gekozen zet: " + c.goodMove + ".";
  ASSERT_TRUE(form->tipBtn->isEnabled());

  const std::vector<std::string> steps = {c.verdict, c.goodMoves, c.ready};
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    const size_t before = said.size();
    if (step < 4) {
      Tip();
      EXPECT_EQ(Rules(), steps[size_t(step - 1)]);
      EXPECT_EQ(TimesSaid(steps[size_t(step - 1)], before), 1);
    } else {
      const TOpened help = TipOpeningHelp();
      EXPECT_EQ(help.dialog, form->HelpWindow());
      // Page 1 the contents, 2 to 4 the general pages, then game 1.
      EXPECT_EQ(help.page, 5);
      EXPECT_EQ(help.pageName.rfind("pagina 5 van ", 0), 0u) << help.pageName;
      EXPECT_EQ(help.focus, form->HelpWindow()->helpbox);
      EXPECT_EQ(Rules(), kHelpOpened);
      EXPECT_EQ(TimesSaid(kHelpOpened, before), 1);
      EXPECT_EQ(QApplication::focusWidget(), form->box1);
    }
    // The coach plays nothing: the position stays, and so do the status
    // and the player's turn.
    EXPECT_EQ(Columns(), std::make_pair(c.left, c.right));
    EXPECT_EQ(Status().toStdString(), status);
    EXPECT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
    // Step 1 marks nothing; from step 2 on the good move is marked.
    EXPECT_EQ(Board(), step == 1 || c.goodMove.empty() ? position : marked);
    if (step == 2 && !c.goodMove.empty()) {
      // The arrows step through the good moves alone: here the one there is.
      Key(Qt::Key_Right);
      EXPECT_EQ(Board(), marked);
      Key(Qt::Key_Left);
      EXPECT_EQ(Board(), marked);
      // Escape takes the marked move away; step 3 shows it again.
      if (c.enterAfter > 2) {
        Key(Qt::Key_Escape);
        EXPECT_EQ(Board(), position);
      }
    }
    if (step != c.enterAfter) continue;
    if (c.goodMove.empty()) {
      Key(Qt::Key_Return);  // no move shown: Enter shows the first
      EXPECT_EQ(Board(), position + " Gekozen zet: " + MoveWords(1, 1) + ".");
      EXPECT_EQ(Rules(), kHelpOpened);
    }
    Key(Qt::Key_Return);
    break;
  }
  // Exactly the move worked out above was played; the coach's words gave
  // way to the rules.
  EXPECT_EQ(Columns(), std::make_pair(c.leftAfter, c.rightAfter));
  EXPECT_EQ(Rules(), rules);
  if (c.leftAfter + c.rightAfter > 0) {
    ASSERT_EQ(Controller().GameState(), TGameState::GsComputerMoving);
    // No coach while the computer moves: the button is off, Ctrl+T does
    // nothing.
    EXPECT_FALSE(form->tipBtn->isEnabled());
    const size_t before = said.size();
    Tip();
    EXPECT_EQ(Rules(), rules);
    EXPECT_EQ(TimesSaid("Je stand is", before), 0);
    RunTimer();
    ASSERT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
    EXPECT_TRUE(form->tipBtn->isEnabled());
    EXPECT_EQ(Rules(), rules);
    PlayToTheEnd();
  }
  // Each step's words were said once in the whole game, up to the step
  // after which the move was played.
  const std::vector<std::string> words = {c.verdict, c.goodMoves, c.ready, kHelpOpened};
  for (int step = 1; step <= 4; ++step)
    EXPECT_EQ(TimesSaid(words[size_t(step - 1)]), step <= c.enterAfter ? 1 : 0) << step;
  // A helped game is practice: the level, the stars and the total stay.
  ASSERT_EQ(Controller().GameState(), TGameState::GsGameOver);
  const std::string end = Status().toStdString();
  EXPECT_TRUE(end == "je hebt gewonnen !" + kPractice ||
              end == "computer heeft gewonnen" + kPractice)
      << end;
  EXPECT_EQ(Controller().Levels()[0], 2);
  EXPECT_EQ(Total(), "2");
  EXPECT_EQ(Scores(), ScoresFor(2));
  // After a win the coach has nothing to offer; after a loss it can go back.
  EXPECT_EQ(form->tipBtn->isEnabled(), end.rfind("computer", 0) == 0);
}

// The coach only where it has something to say: not in the menu, not
// while the computer moves.
TEST_F(CoachWindow, TheTipButtonIsOffInTheMenuAndWhileTheComputerMoves) {
  const std::string general = Rules();
  EXPECT_FALSE(form->tipBtn->isEnabled());
  QTest::mouseClick(form->stopBtn, Qt::LeftButton);
  Tip();
  EXPECT_EQ(Rules(), general);
  Key(Qt::Key_1);
  const std::string rules = Rules();
  ASSERT_EQ(rules.rfind(kRulesStart, 0), 0u) << rules;
  EXPECT_FALSE(form->tipBtn->isEnabled());
  const size_t before = said.size();
  Tip();
  QTest::mouseClick(form->tipBtn, Qt::LeftButton);
  EXPECT_EQ(Rules(), rules);
  EXPECT_EQ(TimesSaid("Je stand is", before), 0);
  Key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
  EXPECT_TRUE(form->tipBtn->isEnabled());
  Game1().SetPosition({{4, 4}});
  Key(Qt::Key_B, Qt::ControlModifier);
  ASSERT_EQ(Controller().GameState(), TGameState::GsComputerMoving);
  EXPECT_FALSE(form->tipBtn->isEnabled());
  Tip();
  EXPECT_EQ(Rules(), rules);
  EXPECT_EQ(TimesSaid("Je stand is", before), 0);
  RunTimer();
  ASSERT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
  EXPECT_TRUE(form->tipBtn->isEnabled());
  // The computer began from equal columns: the player's are unequal now.
  Tip();
  EXPECT_EQ(Rules(), kWrong);
  // "menu" ends the game; the coach's words go with it.
  Key(Qt::Key_M, Qt::ControlModifier);
  ASSERT_EQ(Controller().GameState(), TGameState::GsMenu);
  EXPECT_FALSE(form->tipBtn->isEnabled());
  EXPECT_EQ(Rules(), rules);
}

// A lost game goes back to the position before the first wrong move, and
// from there it is practice; the game after it counts again.
TEST_F(CoachWindow, AfterALossTipGoesBackToTheFirstWrongMove) {
  StartByKeys();
  GiveLevel(3);
  if (Columns().first == Columns().second) {  // the player cannot go wrong yet
    Key(Qt::Key_B, Qt::ControlModifier);
    RunTimer();
  }
  ASSERT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
  const auto [left, right] = Columns();
  ASSERT_NE(left, right);
  // A wrong move: the first in the key order that leaves the columns
  // unequal (one block from the left, or two where one would even them;
  // the left column then has at least two).
  const TMoveByHand wrong = left - 1 == right ? TMoveByHand{1, 2} : TMoveByHand{1, 1};
  Play(wrong);
  RunTimer();
  // Then any move each turn: the computer evens the columns every time.
  for (int turn = 0; Controller().GameState() == TGameState::GsPlayerToMove && turn < 30; ++turn) {
    const auto [l, r] = Columns();
    ASSERT_EQ(l, r);
    Play(BestMove(l, r));
    RunTimer();
  }
  ASSERT_EQ(Controller().GameState(), TGameState::GsGameOver);
  ASSERT_EQ(Status(), QStringLiteral("computer heeft gewonnen"));
  // The loss counted: one level down.
  ASSERT_EQ(Controller().Levels()[0], 2);
  EXPECT_EQ(Total(), "2");
  EXPECT_EQ(Scores(), ScoresFor(2));
  EXPECT_TRUE(form->tipBtn->isEnabled());

  const size_t before = said.size();
  Tip();
  const std::string back = "Terug naar de stand voor je eerste foute zet. Je deed toen: " +
                           MoveWords(wrong.column, wrong.count) +
                           "; er was een zet naar een \"goede\" stand. Speel nu verder.";
  EXPECT_EQ(Columns(), std::make_pair(left, right));
  EXPECT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
  EXPECT_EQ(Status().trimmed(), QStringLiteral("doe een zet ..."));
  EXPECT_EQ(Rules(), back);
  EXPECT_EQ(TimesSaid(back, before), 1);
  EXPECT_EQ(Board(), PositionWords(left, right));
  // The coach goes on from there: step 1 for the position taken back.
  Tip();
  EXPECT_EQ(Rules(), kWrong);
  // Played on from there and won: practice, nothing changes.
  PlayToTheEnd();
  EXPECT_EQ(Status().toStdString(), "je hebt gewonnen !" + kPractice);
  EXPECT_NE(Rules(), back);
  EXPECT_EQ(Controller().Levels()[0], 2);
  EXPECT_EQ(Total(), "2");
  EXPECT_EQ(Scores(), ScoresFor(2));

  // The next game, won without help, counts.
  Key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
  if (Columns().first == Columns().second) {
    Key(Qt::Key_B, Qt::ControlModifier);
    RunTimer();
  }
  PlayToTheEnd();
  EXPECT_EQ(Status(), QStringLiteral("je hebt gewonnen !"));
  EXPECT_EQ(Controller().Levels()[0], 3);
  EXPECT_EQ(Total(), "3");
  EXPECT_EQ(Scores(), ScoresFor(3));
}

// A game lost without a wrong move (every turn began with equal columns):
// there is nothing to go back to, and the coach says so.
TEST_F(CoachWindow, ALossWithoutAWrongMoveIsNotTakenBack) {
  StartByKeys();
  Game1().SetPosition({{1, 1}});
  Play(MoveWords(1, 1));
  RunTimer();
  ASSERT_EQ(Controller().GameState(), TGameState::GsGameOver);
  ASSERT_EQ(Status(), QStringLiteral("computer heeft gewonnen"));
  const size_t before = said.size();
  Tip();
  const std::string none =
      "Je deed geen foute zet: de beginstand was \"goed\" voor de computer en je had nooit een "
      "zet naar een \"goede\" stand.";
  EXPECT_EQ(Rules(), none);
  EXPECT_EQ(TimesSaid(none, before), 1);
  EXPECT_EQ(Controller().GameState(), TGameState::GsGameOver);
  EXPECT_EQ(Columns(), std::make_pair(0, 0));
}

}  // namespace
