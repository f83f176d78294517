// SPDX-License-Identifier: GPL-3.0-or-later
// What a listener hears beyond what a sighted player sees: where a key is
// refused (the button it stands for is greyed, or its window cannot open
// now), when a game is left for the menu, and at each way of signing in; a
// few words, after what the step itself says.
#include "drawing/accessible.h"
#include "shell_fixture.h"

namespace {

class Listener : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    TAnnouncer::Watcher = [this](TAnnouncer*, const QString& text) { said << text; };
  }
  void TearDown() override {
    TAnnouncer::Watcher = nullptr;
    ShellTest::TearDown();
  }
  // A real click on "menu" gives the window the keys; keys then go where a
  // player's go.
  void Press(QKeySequence keys) {
    said.clear();
    const QKeyCombination k = keys[0];
    QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
    QApplication::processEvents();
  }
  QString LastSaid() const { return said.isEmpty() ? QString() : said.last(); }

  QStringList said;
};

TEST_F(Listener, ARefusedKeySaysWhy) {
  Click(form->stopBtn);
  const struct {
    const char* when;
    bool playing;
    QKeySequence keys;
    const char* why;  // the end of the message
  } cases[] = {
      {"menu", false, QKeySequence(Qt::CTRL | Qt::Key_B),
       "computer begint kan alleen voor de eerste zet."},
      {"menu", false, QKeySequence(Qt::CTRL | Qt::Key_T),
       "tip kan als jij aan zet bent of na een verloren spel."},
      {"game", true, QKeySequence(Qt::Key_2), "een spel kiezen kan in het menu (Ctrl+M)."},
      {"game", true, QKeySequence(Qt::CTRL | Qt::Key_H),
       "de ere galerij kan in het menu of na een spel."},
      {"game", true, QKeySequence(Qt::CTRL | Qt::Key_N),
       "het spel loopt al; Ctrl+M gaat naar het menu."},
  };
  bool playing = false;
  for (const auto& c : cases) {
    if (c.playing && !playing) {
      StartGame1();
      playing = true;
    }
    const TGameState state = Controller().GameState();
    const QString status = Status();
    Press(c.keys);
    EXPECT_TRUE(LastSaid().endsWith(QString::fromUtf8(c.why)))
        << c.when << " " << c.keys.toString().toStdString() << ": " << LastSaid().toStdString();
    // Nothing else changes: the same state, the same status line.
    EXPECT_EQ(Controller().GameState(), state) << c.keys.toString().toStdString();
    EXPECT_EQ(Status(), status) << c.keys.toString().toStdString();
  }
}

TEST_F(Listener, LeavingAGameForTheMenuSaysItCountedAsALoss) {
  StartGame1();
  SetLevel(0, 2);
  Press(QKeySequence(Qt::CTRL | Qt::Key_M));
  ASSERT_EQ(Controller().GameState(), TGameState::GsMenu);
  EXPECT_EQ(Controller().Levels()[0], 1);
  EXPECT_TRUE(LastSaid().endsWith(QStringLiteral("het spel telt als verloren.")))
      << LastSaid().toStdString();
  // A practice game costs nothing, and says so.
  StartGame1();
  Press(QKeySequence(Qt::CTRL | Qt::Key_T));
  Press(QKeySequence(Qt::CTRL | Qt::Key_M));
  EXPECT_EQ(Controller().Levels()[0], 1);
  EXPECT_TRUE(LastSaid().endsWith(QStringLiteral("het oefenspel telt niet mee.")))
      << LastSaid().toStdString();
}

// Signing in by keys, each way said: a stored name typed is refused with
// how to pick it; picked from the list with its password, the player's
// levels and total are said; a new name and no name say what they mean.
TEST_F(Listener, EachWayOfSigningInIsSaid) {
  form->HallOfFame().RecordResult(QStringLiteral("Anna"), QStringLiteral("geheim"),
                                  2 | (3 << 3));  // game 1 level 2, game 2 level 3
  Click(form->stopBtn);
  Press(QKeySequence(Qt::ALT | Qt::Key_N));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Anna"));
  Press(QKeySequence(Qt::Key_Return));
  EXPECT_EQ(Status(), QStringLiteral("deze naam is al in gebruik, kies andere..."));
  EXPECT_TRUE(LastSaid().endsWith(QStringLiteral(
      "is het jouw naam, kies hem dan uit de lijst: pijl omlaag in het naamvak; anders een "
      "andere naam.")))
      << LastSaid().toStdString();
  // Picked from the list with the arrow, then the password.
  for (int i = 0; i < 4; ++i) Press(QKeySequence(Qt::Key_Backspace));
  Press(QKeySequence(Qt::Key_Down));
  ASSERT_EQ(form->namebox->currentText(), QStringLiteral("Anna"));
  Press(QKeySequence(Qt::ALT | Qt::Key_P));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("geheim"));
  Press(QKeySequence(Qt::Key_Return));
  ASSERT_TRUE(Controller().SignedIn());
  EXPECT_TRUE(LastSaid().endsWith(
      QStringLiteral("Anna aangemeld: spel 1 level 2, spel 2 level 3; totaal 8 punten.")))
      << LastSaid().toStdString();  // One point is one "punt".
  const uint8_t one[kGameCount] = {1};
  EXPECT_EQ(SignedInText(QStringLiteral("Bert"), one),
            QStringLiteral("Bert aangemeld: spel 1 level 1; totaal 1 punt"));
}

TEST_F(Listener, ANewNameAndNoNameAreSaid) {
  Click(form->stopBtn);
  Press(QKeySequence(Qt::ALT | Qt::Key_N));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bert"));
  Press(QKeySequence(Qt::Key_Return));
  ASSERT_TRUE(Controller().SignedIn());
  EXPECT_TRUE(LastSaid().endsWith(QStringLiteral("Bert aangemeld als nieuwe speler.")))
      << LastSaid().toStdString();
  // The name cleared and Enter: signed in without a name, and told so.
  Press(QKeySequence(Qt::ALT | Qt::Key_N));
  Press(QKeySequence(Qt::Key_End));
  for (int i = 0; i < 4; ++i) Press(QKeySequence(Qt::Key_Backspace));
  ASSERT_TRUE(form->namebox->currentText().isEmpty());
  Press(QKeySequence(Qt::Key_Return));
  ASSERT_TRUE(Controller().SignedIn());
  ASSERT_TRUE(Controller().Anonymous());
  EXPECT_TRUE(
      LastSaid().endsWith(QStringLiteral("zonder naam aangemeld: de ere galerij bewaart niets.")))
      << LastSaid().toStdString();
}

}  // namespace

namespace {

// An exchange is heard in order: the player's own move in words with
// "computer aan zet" (whether made with the mouse or the keys), then, when
// the reply has ended, the computer's move, the position and whose turn it
// is. The position is not said twice.
TEST_F(Listener, AnExchangeIsThePlayersMoveThenTheReplyAndThePosition) {
  StartGame1();
  const auto start = Game1().Position().ColumnHeights;
  ASSERT_GE(start[0], 2);  // the program's seed gives a start with stones to take
  const QString take1 = QStringLiteral("neem 1 steen van de linker kolom");
  for (const bool byKeys : {false, true}) {
    SCOPED_TRACE(byKeys ? "keys" : "mouse");
    const int left = Game1().Position().ColumnHeights[0];
    ASSERT_GE(left, 1);
    said.clear();
    if (byKeys) {
      form->box1->setFocus(Qt::OtherFocusReason);
      Press(QKeySequence(Qt::Key_Right));  // the first move: one stone of the left column
      ASSERT_EQ(LastSaid(), take1 + QLatin1Char('.'));
      Press(QKeySequence(Qt::Key_Return));
    } else {
      ClickBoard(BlockCentre(1, left));  // the top stone of the left column
      QApplication::processEvents();
    }
    ASSERT_EQ(Controller().GameState(), TGameState::GsComputerMoving);
    EXPECT_EQ(LastSaid(), QStringLiteral("jouw zet: ") + take1 + QStringLiteral(". computer aan zet ..."));
    said.clear();
    RunTimer();
    QApplication::processEvents();
    if (Controller().GameState() != TGameState::GsPlayerToMove) break;
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("de computer neemt "))) << said[0].toStdString();
    EXPECT_TRUE(said[0].endsWith(QStringLiteral(". ") + form->box1->accessibleDescription() +
                                 QStringLiteral(" doe een zet ...")))
        << said[0].toStdString();
  }
}

}  // namespace
