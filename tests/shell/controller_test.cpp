// SPDX-License-Identifier: GPL-3.0-or-later
// The controller through the real main window: states, status line, captions
// and enabled controls, sign-in and levels.
#include <QTimer>

#include "halloffame/scoreform.h"
#include "halloffame/scores.h"
#include "help/help_unit.h"
#include "shell/shell_fixture.h"

namespace {

// Expected status colours, checked against StatusColour(): blue with the welcome and the
// computer's turn, red with prompts and errors, green with a win and magenta with the computer's
// win.
constexpr uint32_t kBlue = 0xF00000, kRed = 0x0000FF, kGreen = 0x00C000, kMagenta = 0xFF00FF;
// The menu's status text, shown on a fresh window and again after EvStop brings play back to the
// menu (see the StopDuringPlay row).
const QString kWelcome = QStringLiteral("Welkom bij Zam - Spelen 1..9  , kies spel en naam");

// No game is chosen yet, which GameType() reports as 255; the move timer is off until a computer
// move starts.
TEST_F(ShellTest, StartsInTheMenu) {
  EXPECT_EQ(Controller().GameState(), TGameState::GsMenu);
  EXPECT_EQ(Controller().GameType(), 255);
  EXPECT_EQ(Status(), kWelcome);
  EXPECT_EQ(StatusColour(), kBlue);
  EXPECT_EQ(form->actionBtn->text(), QStringLiteral("start"));
  EXPECT_TRUE(form->gameselbtn->isEnabled());
  EXPECT_TRUE(form->namebox->isEnabled());
  EXPECT_TRUE(form->passwordEdit->isEnabled());
  EXPECT_FALSE(form->compstartBtn->isEnabled());
  EXPECT_EQ(form->totalscore->text(), QStringLiteral("0"));
  EXPECT_FALSE(form->Timer1.isActive());
}

// The first start press has an empty name box, so it signs in anonymously but stays in the menu
// because no game is chosen. Choosing a game clears the status to a single space. Only the second
// press starts play, which locks the menu controls and enables the computer-begins button.
TEST_F(ShellTest, StartWithoutAGameSignsInThenAsksForOne) {
  Click(form->actionBtn);
  EXPECT_TRUE(Controller().SignedIn());
  EXPECT_TRUE(Controller().Anonymous());
  EXPECT_EQ(Status(), QStringLiteral("selecteer een spel..."));
  EXPECT_EQ(StatusColour(), kRed);
  EXPECT_EQ(Controller().GameState(), TGameState::GsMenu);
  ChooseGame(0);
  EXPECT_EQ(Controller().GameType(), 0);
  EXPECT_EQ(Status(), QStringLiteral(" "));
  Click(form->actionBtn);
  EXPECT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
  EXPECT_EQ(Status(), QStringLiteral("doe een zet of laat de computer beginnen"));
  EXPECT_FALSE(form->gameselbtn->isEnabled());
  EXPECT_FALSE(form->namebox->isEnabled());
  EXPECT_FALSE(form->passwordEdit->isEnabled());
  EXPECT_TRUE(form->compstartBtn->isEnabled());
  EXPECT_EQ(form->actionBtn->text(), QStringLiteral("start"));
}

// Each row: the events that bring the game into a state, the event under
// test, then what the window shows.
struct Transition {
  // Used both by PrintTo and by the instantiation's name generator. It must therefore be unique
  // and contain only characters gtest accepts in a test name.
  const char* name;
  // Each event is followed by RunTimer, so a computer move it starts has settled before the next
  // event.
  std::vector<ControllerEvent> setup;  // after game 1 is chosen and started
  game0::TPosition position;           // shown before the event
  ControllerEvent event;
  // Without it the state stays GsComputerMoving, as in the PlayerMovesOn and ComputerBegins rows.
  bool runTimer;  // let a computer move started by the event run to its end
  TGameState state;
  QString status;
  uint32_t colour;
  QString caption;
  bool compstart;
};

// Lets gtest print the row's name instead of the struct's bytes when an expectation fails.
void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

class ControllerTable : public ShellTest, public ::testing::WithParamInterface<Transition> {};

// The position is set after the setup events, so their moves cannot disturb it. The event under
// test is the only thing that acts on that position.
TEST_P(ControllerTable, StateStatusAndControls) {
  const Transition& t = GetParam();
  StartGame1();
  for (ControllerEvent e : t.setup) {
    Controller().DispatchEvent(e);
    RunTimer();
  }
  Game1().SetPosition(t.position);
  Controller().DispatchEvent(t.event);
  if (t.runTimer) RunTimer();
  EXPECT_EQ(Controller().GameState(), t.state);
  EXPECT_EQ(Status(), t.status);
  EXPECT_EQ(StatusColour(), t.colour);
  EXPECT_EQ(form->actionBtn->text(), t.caption);
  EXPECT_EQ(form->compstartBtn->isEnabled(), t.compstart);
}

// kOver has both columns empty, so EvPlayerMoved finds the player took the last block. kRunning
// leaves blocks on both sides. kLastBlock leaves one block, which the computer takes on its move.
const game0::TPosition kOver{{0, 0}}, kRunning{{3, 5}}, kLastBlock{{0, 1}};

// ActionIgnoredDuringPlay and UnknownEventIgnored expect the start-of-play text and controls
// unchanged. An event that does not apply during play changes nothing.
INSTANTIATE_TEST_SUITE_P(
    StatesAndEvents, ControllerTable,
    ::testing::Values(Transition{"PlayerWins",
                                 {},
                                 kOver,
                                 ControllerEvent::EvPlayerMoved,
                                 false,
                                 TGameState::GsGameOver,
                                 QStringLiteral("je hebt gewonnen !"),
                                 kGreen,
                                 QStringLiteral("nieuw spel"),
                                 true},
                      Transition{"PlayerMovesOn",
                                 {},
                                 kRunning,
                                 ControllerEvent::EvPlayerMoved,
                                 false,
                                 TGameState::GsComputerMoving,
                                 QStringLiteral("computer aan zet ..."),
                                 kBlue,
                                 QStringLiteral("start"),
                                 true},
                      Transition{"ComputerWins",
                                 {},
                                 kLastBlock,
                                 ControllerEvent::EvComputerBegins,
                                 true,
                                 TGameState::GsGameOver,
                                 QStringLiteral("computer heeft gewonnen"),
                                 kMagenta,
                                 QStringLiteral("nieuw spel"),
                                 false},
                      Transition{"WrongMove",
                                 {},
                                 kRunning,
                                 ControllerEvent::EvWrongMove,
                                 false,
                                 TGameState::GsPlayerToMove,
                                 QStringLiteral("foute zet ... opnieuw"),
                                 kRed,
                                 QStringLiteral("start"),
                                 true},
                      Transition{"ComputerBegins",
                                 {},
                                 kRunning,
                                 ControllerEvent::EvComputerBegins,
                                 false,
                                 TGameState::GsComputerMoving,
                                 QStringLiteral("computer aan zet ..."),
                                 kBlue,
                                 QStringLiteral("start"),
                                 true},
                      Transition{"StopDuringPlay",
                                 {},
                                 kRunning,
                                 ControllerEvent::EvStop,
                                 false,
                                 TGameState::GsMenu,
                                 kWelcome,
                                 kBlue,
                                 QStringLiteral("start"),
                                 false},
                      Transition{"ActionIgnoredDuringPlay",
                                 {},
                                 kRunning,
                                 ControllerEvent::EvAction,
                                 false,
                                 TGameState::GsPlayerToMove,
                                 QStringLiteral("doe een zet of laat de computer beginnen"),
                                 kBlue,
                                 QStringLiteral("start"),
                                 true},
                      Transition{"UnknownEventIgnored",
                                 {},
                                 kRunning,
                                 ControllerEvent(9),
                                 false,
                                 TGameState::GsPlayerToMove,
                                 QStringLiteral("doe een zet of laat de computer beginnen"),
                                 kBlue,
                                 QStringLiteral("start"),
                                 true}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

// The generator is seeded where the test says (the fixture's seed), never
// by building a window: a second window after the same seed deals the same
// start positions.
TEST_F(ShellTest, AWindowKeepsTheSeedItWasBuiltUnder) {
  // Chooses game 1, then starts and stops six games, recording both column heights each time: 12
  // values that depend only on the generator's sequence.
  auto deal = [&] {
    std::vector<int> heights;
    ChooseGame(0);
    for (int game = 0; game < 6; ++game) {
      Click(form->actionBtn);
      EXPECT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
      for (int c = 0; c < 2; ++c) heights.push_back(Game1().Position().ColumnHeights[c]);
      Click(form->stopBtn);
    }
    return heights;
  };
  const std::vector<int> first = deal();
  // The old window is destroyed before reseeding. Both windows are then built after the same seed,
  // and the new window's start positions must repeat the first window's.
  form.reset();
  zam::RandSeed(20261210);
  form = std::make_unique<TForm1>();
  form->show();
  // Clicks are sent only once the window is actually shown.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  EXPECT_EQ(deal(), first);
}

// From (4, 6) the computer evens the columns by taking 2 from the right, leaving (4, 4). Stop is
// ignored while it moves. Afterwards the computer-begins button is disabled, so clicking it
// changes nothing.
TEST_F(ShellTest, ComputerMoveEndsWithThePlayerToMove) {
  StartGame1();
  Game1().SetPosition({{4, 6}});
  Click(form->compstartBtn);
  EXPECT_EQ(Controller().GameState(), TGameState::GsComputerMoving);
  Click(form->stopBtn);  // "menu" does nothing while the computer moves
  EXPECT_EQ(Controller().GameState(), TGameState::GsComputerMoving);
  RunTimer();
  EXPECT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
  EXPECT_EQ(Status(), QStringLiteral("doe een zet ... "));
  EXPECT_FALSE(form->compstartBtn->isEnabled());
  EXPECT_EQ(Game1().Position().ColumnHeights[0], 4);
  EXPECT_EQ(Game1().Position().ColumnHeights[1], 4);
  Click(form->compstartBtn);  // disabled once the computer has moved
  EXPECT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
}

// From (0, 1), clicking block (2, 1) takes the last block, a win. Starting a new game keeps game 1
// and deals fresh heights of 4 to 12 per column. The caption stays "nieuw spel" after the restart.
TEST_F(ShellTest, GameOverThenNewGameThenMenu) {
  StartGame1();
  Game1().SetPosition({{0, 1}});
  ClickBoard(BlockCentre(2, 1));
  ASSERT_EQ(Controller().GameState(), TGameState::GsGameOver);
  Click(form->actionBtn);  // "nieuw spel": same game, new position
  EXPECT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
  EXPECT_EQ(form->actionBtn->text(), QStringLiteral("nieuw spel"));
  const auto h = Game1().Position().ColumnHeights;
  EXPECT_TRUE(h[0] >= 4 && h[0] <= 12 && h[1] >= 4 && h[1] <= 12);
  Game1().SetPosition({{0, 1}});
  ClickBoard(BlockCentre(2, 1));
  Click(form->stopBtn);
  EXPECT_EQ(Controller().GameState(), TGameState::GsMenu);
  EXPECT_EQ(Controller().Levels()[0], 2);  // two wins; leaving after the end costs nothing
  EXPECT_TRUE(form->gameselbtn->isEnabled());
}

// The level before a game, whether the player wins, the expected level after, and the text
// appended to the win message.
struct LevelCase {
  uint8_t before;
  bool win;
  uint8_t after;
  const char* suffix;
};

// Each game played to its end through the board: the player takes the last
// block, or lets the computer take it.
TEST_F(ShellTest, LevelsClampAndTheMaximumSuffix) {
  // A win raises the level by one, up to 5, and the suffix appears whenever the result is 5 (4 to
  // 5, and 5 stays 5). A loss lowers it by one, down to 0 (2 to 1, and 0 stays 0).
  const LevelCase cases[] = {{4, true, 5, "  (maximale score bereikt)"},
                             {5, true, 5, "  (maximale score bereikt)"},
                             {3, true, 4, ""},
                             {0, false, 0, ""},
                             {2, false, 1, ""}};
  StartGame1();
  for (const LevelCase& c : cases) {
    // All cases run in one session, so every case after the first begins from the previous game's
    // end.
    if (Controller().GameState() == TGameState::GsGameOver) Click(form->actionBtn);  // "nieuw spel"
    ASSERT_EQ(Controller().GameState(), TGameState::GsPlayerToMove);
    // The level is overwritten before each game, so each case is independent of the level the
    // previous case left.
    SetLevel(0, c.before);
    Game1().SetPosition({{0, 1}});
    if (c.win) {
      ClickBoard(BlockCentre(2, 1));
    } else {
      Click(form->compstartBtn);
      RunTimer();
    }
    ASSERT_EQ(Controller().GameState(), TGameState::GsGameOver);
    EXPECT_EQ(Controller().Levels()[0], c.after) << int(c.before);
    EXPECT_EQ(Status(), c.win ? QStringLiteral("je hebt gewonnen !") + c.suffix
                              : QStringLiteral("computer heeft gewonnen"));
    // The score display is expected to show the new level.
    EXPECT_EQ(form->totalscore->text(), QString::number(c.after));
  }
}

// Going to the menu during the player's turn lowers the level by one, from 3 to 2. It does not
// sign the player out.
TEST_F(ShellTest, MenuDuringThePlayersTurnCountsAsALoss) {
  StartGame1();
  SetLevel(0, 3);
  Click(form->stopBtn);
  EXPECT_EQ(Controller().Levels()[0], 2);
  EXPECT_EQ(Controller().GameState(), TGameState::GsMenu);
  EXPECT_EQ(form->totalscore->text(), QStringLiteral("2"));
  EXPECT_TRUE(Controller().SignedIn());  // back in the menu, still signed in
}

// Three bits per game, game i at bit 3*i. For example, game 5's level 5 becomes 5 << 12 = 20480,
// and game 6's 0 adds nothing. ClearLevels packs to 0, and unpacking again restores all nine
// levels.
TEST_F(ShellTest, PackAndUnpackLevels) {
  const uint8_t levels[9] = {1, 2, 3, 4, 5, 0, 1, 2, 5};
  const uint32_t packed =
      1u | 2u << 3 | 3u << 6 | 4u << 9 | 5u << 12 | 1u << 18 | 2u << 21 | 5u << 24;
  Controller().UnpackLevels(packed);
  EXPECT_TRUE(std::equal(levels, levels + 9, Controller().Levels()));
  EXPECT_EQ(Controller().PackLevels(), packed);
  Controller().ClearLevels();
  EXPECT_EQ(Controller().PackLevels(), 0u);
  Controller().UnpackLevels(packed);
  EXPECT_TRUE(std::equal(levels, levels + 9, Controller().Levels()));
}

// The name check ignores case, so typing "aNNa" is refused because it matches the listed "Anna".
// The new name "Bert" signs in, clears the status to a single space and moves focus to the start
// button.
TEST_F(ShellTest, SignInWithANewNameAndARefusedOne) {
  form->namebox->addItem(QStringLiteral("Anna"));  // a player of the hall of fame
  form->namebox->setEditText(QString());
  form->namebox->setFocus();
  QTest::keyClicks(form->namebox->lineEdit(), QStringLiteral("aNNa"));
  QTest::keyClick(form->namebox->lineEdit(), Qt::Key_Return);
  EXPECT_FALSE(Controller().SignedIn());
  EXPECT_EQ(Status(), QStringLiteral("deze naam is al in gebruik, kies andere..."));
  EXPECT_EQ(StatusColour(), kRed);
  EXPECT_EQ(form->totalscore->text(), QStringLiteral("0"));
  form->namebox->lineEdit()->clear();
  QTest::keyClicks(form->namebox->lineEdit(), QStringLiteral("Bert"));
  QTest::keyClick(form->namebox->lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(Controller().SignedIn());
  EXPECT_FALSE(Controller().Anonymous());
  EXPECT_EQ(Status(), QStringLiteral(" "));
  EXPECT_EQ(QApplication::focusWidget(), form->actionBtn);
  // Editing the name signs out again and empties the password.
  form->passwordEdit->setText(QStringLiteral("x1"));
  form->namebox->setFocus();
  // Any edit of the name box signs out again and empties the password.
  QTest::keyClick(form->namebox->lineEdit(), Qt::Key_Backspace);
  EXPECT_FALSE(Controller().SignedIn());
  EXPECT_TRUE(form->passwordEdit->text().isEmpty());
}

// Enter with no name signs in without a name and moves focus to the start button, as the first
// start press does.
TEST_F(ShellTest, EnterInAnEmptyNameBoxSignsInAnonymously) {
  form->namebox->setFocus();
  QTest::keyClick(form->namebox->lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(Controller().SignedIn());
  EXPECT_TRUE(Controller().Anonymous());
  EXPECT_EQ(QApplication::focusWidget(), form->actionBtn);
}

}  // namespace

namespace {

// The help and gallery buttons open their windows (modally) only when
// allowed: help unless the computer moves, the gallery in the menu or after
// a game.
TEST_F(ShellTest, HelpAndGalleryOpenOnlyWhenAllowed) {
  // The two dialogs the buttons open; the lambda below checks their visibility.
  Thelpform* helpform = form->HelpWindow();
  Tscoreform* scoreform = form->HallWindow();
  // The look at the dialog comes 50 ms after the click: inside the dialog's
  // own event loop when it opened, after the click when it did not. The call
  // waits for that look, and a look still pending goes with the call, so a
  // late one can never land in the next call.
  auto opens = [&](QPushButton* button, QDialog* dialog) {
    QObject scope;
    bool looked = false, opened = false;
    // Tied to scope, so the single shot is dropped if the call returns before it fires. If the
    // dialog is open, accepting it ends its modal loop and lets Click return.
    QTimer::singleShot(50, &scope, [&] {
      looked = true;
      opened = dialog->isVisible();
      if (opened) dialog->accept();
    });
    Click(button);
    // Waits up to 10 seconds for the look to happen before reporting whether the dialog was seen
    // open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return looked; }, 10000));
    return opened;
  };
  EXPECT_TRUE(opens(form->BitBtn1, helpform));
  EXPECT_TRUE(opens(form->galleryBtn, scoreform));
  StartGame1();
  // During the player's turn the gallery stays shut while help still opens.
  EXPECT_FALSE(opens(form->galleryBtn, scoreform));
  EXPECT_TRUE(opens(form->BitBtn1, helpform));
  Game1().SetPosition({{3, 5}});
  Click(form->compstartBtn);
  // From (3, 5) the computer has a move to make, so the state is GsComputerMoving and help is
  // refused.
  EXPECT_FALSE(opens(form->BitBtn1, helpform));
}

}  // namespace
