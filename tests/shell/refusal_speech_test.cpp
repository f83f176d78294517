// SPDX-License-Identifier: GPL-3.0-or-later
// What a listener hears where a key is refused (the button it stands for is
// greyed, or its window cannot open now) and when a game is left for the
// menu: a few words why, after what the step itself says. A sighted player
// sees nothing new.
#include "drawing/accessible.h"
#include "shell_fixture.h"

namespace {

class RefusalSpeech : public ShellTest {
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

TEST_F(RefusalSpeech, ARefusedKeySaysWhy) {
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

TEST_F(RefusalSpeech, LeavingAGameForTheMenuSaysItCountedAsALoss) {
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

}  // namespace
