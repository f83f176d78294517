// SPDX-License-Identifier: GPL-3.0-or-later
// Text the program draws itself on a scaled screen: the rules box, the game
// selector's numbers, the score box and the help pages show their text at
// the screen's resolution (its edges are not all square blocks), while the
// shapes the pixel engine draws beside it (the board, the frames, the stars)
// stay exact blocks; on an unscaled screen every pixel is the surface's own.
// The factor the screen must get is named in ZAM_EXPECTED_FACTOR (1, 2 or
// 3), worked out by hand from the density or scale factor the run sets up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/Random.h"
#include "drawing/PaintBox.h"
#include "drawing/Unit2.h"
#include "drawing/rilArrayBtn.h"
#include "halloffame/scoreform.h"
#include "halloffame/scores.h"
#include "help/help_unit.h"
#include "shell/Unit1.h"
#include "shell/gamecontrol.h"
#include "temp_folder.h"

namespace {

// A window as the screen shows it, in device pixels; offscreen, as it paints
// itself.
QImage ScreenOf(QWidget* window) {
  const QPixmap shot = QGuiApplication::platformName() == QLatin1String("offscreen")
                           ? window->grab()
                           : window->screen()->grabWindow(window->winId());
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// The blocks of k x k device pixels over the pixels of rectangle r (widget
// pixels of w, inside its window) that are not of one colour.
int SplitBlocks(const QImage& screen, QWidget* w, const QRect& r, int k) {
  const QPoint origin = w->mapTo(w->window(), QPoint(0, 0)) * k;
  int split = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QPoint corner = origin + QPoint(x, y) * k;
      const QRgb first = screen.pixel(corner);
      bool same = true;
      for (int j = 0; j < k && same; ++j)
        for (int i = 0; i < k && same; ++i) same = screen.pixel(corner + QPoint(i, j)) == first;
      if (!same) ++split;
    }
  return split;
}

// Every pixel of w as its surface holds it: one block each, of its colour.
void ExpectSurfaceAsBlocks(const QImage& screen, TSurfaceWidget* w, const QRect& r, int k) {
  const QPoint origin = w->mapTo(w->window(), QPoint(0, 0)) * k;
  const QImage& surface = w->Surface().Image();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      for (int j = 0; j < k; ++j)
        for (int i = 0; i < k; ++i)
          ASSERT_EQ(screen.pixel(origin + QPoint(x * k + i, y * k + j)) & 0xFFFFFF,
                    surface.pixel(x, y) & 0xFFFFFF)
              << "at " << x << "," << y;
}

// What a widget's paints put on the screen, each part as the window system
// asks for it (a shot of the window would paint it all again): every paint
// the widget is sent is made, once control is back in the event loop, into
// an image of its own at the screen's resolution instead of the window,
// where the parts not painted since keep what they had.
class PaintCapture : public QObject {
 public:
  PaintCapture(QWidget* widget, int k)
      : widget_(widget), image_(widget->size() * k, QImage::Format_RGB32) {
    image_.setDevicePixelRatio(k);
    image_.fill(Qt::magenta);
    widget_->installEventFilter(this);
  }
  ~PaintCapture() override { widget_->removeEventFilter(this); }
  const QImage& Image() const { return image_; }

 protected:
  bool eventFilter(QObject* object, QEvent* e) override {
    if (object != widget_ || e->type() != QEvent::Paint || rendering_) return false;
    if (pending_.isEmpty()) QTimer::singleShot(0, this, [this] { Render(); });
    pending_ += static_cast<QPaintEvent*>(e)->region();
    return true;
  }

 private:
  void Render() {
    const QRegion region = pending_;
    pending_ = QRegion();
    rendering_ = true;
    widget_->render(&image_, region.boundingRect().topLeft(), region, {});
    rendering_ = false;
  }

  QWidget* widget_;
  QImage image_;
  QRegion pending_;
  bool rendering_ = false;
};

// Whether rectangle r of an image is all one colour.
bool OneColour(const QImage& image, const QRect& r) {
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (image.pixel(x, y) != image.pixel(r.topLeft())) return false;
  return true;
}

// The bounds of the dark pixels (text in black) of rectangle r of an image.
QRect DarkBounds(const QImage& image, const QRect& r) {
  QRect bounds;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(image.pixel(x, y)) < 96) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

class SharpTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* expected = std::getenv("ZAM_EXPECTED_FACTOR");
    ASSERT_TRUE(expected && std::string("123").find(expected) != std::string::npos &&
                std::string(expected).size() == 1)
        << "ZAM_EXPECTED_FACTOR must say the whole factor this screen is to get (1, 2 or 3)";
    k = std::atoi(expected);
    zam::RandSeed(20261211);
    form = std::make_unique<TForm1>();
    // Levels in two games: the score box shows stars and points (level 4
    // of game type 3, level 2 of game type 7, three bits each).
    form->Controller().UnpackLevels(4u << 9 | 2u << 21);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_EQ(BlockFactor(form->windowHandle()->devicePixelRatio()), k);
    form->scoreBox->Invalidate();
    QTest::qWait(100);
  }
  void TearDown() override {
    form.reset();
  }

  // A key as the player presses it, at the focused control: the window has
  // the keyboard, the focus is on "menu", as after a player clicked it.
  void Press(int key, Qt::KeyboardModifiers mods = {}) {
    if (QApplication::activeWindow() != form.get()) {
      QApplication::setActiveWindow(form.get());
      form->stopBtn->setFocus(Qt::MouseFocusReason);
    }
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : form.get(), Qt::Key(key), mods);
  }

  int k = 0;
  InTempFolder folder;
  std::unique_ptr<TForm1> form;
};

TEST_F(SharpTextTest, MainWindowTextIsDrawnAtTheScreensResolutionAndShapesStayBlocks) {
  const QImage screen = ScreenOf(form.get());
  // The rules box's six lines of general text at y = 5 + 16 n from x = 20;
  // the selector's nine numbers in the middle of their buttons; the score
  // box's points at x = 80 on the rows of games 4 and 8 (30 n + 5).
  struct Area {
    TSurfaceWidget* widget;
    QRect text;
  };
  const Area texts[] = {
      {form->largemsgbox, QRect(20, 5, 500, 6 * 16)},
      {form->gameselbtn, QRect(5, 5, 40, 9 * 30 - 5)},
      {form->scoreBox, QRect(80, 30 * 3 + 5, 24, 16)},
      {form->scoreBox, QRect(80, 30 * 7 + 5, 24, 16)},
  };
  for (const Area& a : texts) {
    const int split = SplitBlocks(screen, a.widget, a.text, k);
    if (k == 1) {
      ExpectSurfaceAsBlocks(screen, a.widget, a.text, k);
    } else {
      // A letter's edge at the screen's resolution falls inside blocks.
      EXPECT_GE(split, 8) << a.widget->objectName().toStdString() << " at " << a.text.y();
    }
  }
  // The engine's shapes: the whole board, the rules box's frame (its outer
  // rows and columns), the score box's stars (the first 60 pixels of the
  // row of game 4) and the selector's button edges (its outer rows).
  const QRect box = form->largemsgbox->rect();
  const Area shapes[] = {
      {form->box1, form->box1->rect()},
      {form->largemsgbox, QRect(0, 0, box.width(), 2)},
      {form->largemsgbox, QRect(0, box.height() - 2, box.width(), 2)},
      {form->largemsgbox, QRect(0, 0, 2, box.height())},
      {form->scoreBox, QRect(0, 30 * 3 + 5, 60, 30)},
      {form->gameselbtn, QRect(0, 0, form->gameselbtn->width(), 6)},
  };
  for (const Area& a : shapes) ExpectSurfaceAsBlocks(screen, a.widget, a.text, k);
}

// Text painted over is not drawn again over what replaced it: game 9's
// rules are shorter than the welcome text, whose last lines are gone from
// the rules box; a start without a name signs in anonymously, every level
// drops to 0, and the points the score box showed are gone. Where the
// surface holds no text any more, the screen shows its blocks.
TEST_F(SharpTextTest, TextPaintedOverIsNotDrawnAgain) {
  TSurfaceWidget* rules = form->largemsgbox;
  const QImage welcome = rules->Surface().Image().copy();
  const QRect points[] = {QRect(80, 30 * 3 + 5, 24, 16), QRect(80, 30 * 7 + 5, 24, 16)};
  for (const QRect& r : points) ASSERT_FALSE(OneColour(form->scoreBox->Surface().Image(), r));
  Press(Qt::Key_9);
  ASSERT_EQ(form->Controller().GameType(), 8);
  Press(Qt::Key_N, Qt::ControlModifier);  // "start"
  ASSERT_EQ(form->Controller().GameState(), TGameState::GsPlayerToMove);
  QTest::qWait(100);
  const QImage screen = ScreenOf(form.get());
  // The rules box's lines of 16 pixels from y = 5, x = 20 to 520: those
  // the welcome text wrote and the game's rules left blank.
  int gone = 0;
  for (int y = 5; y + 16 <= rules->height() - 5; y += 16) {
    const QRect line(20, y, 500, 16);
    if (OneColour(welcome, line) || !OneColour(rules->Surface().Image(), line)) continue;
    ++gone;
    SCOPED_TRACE("the rules box's line at y = " + std::to_string(y));
    ExpectSurfaceAsBlocks(screen, rules, line, k);
  }
  EXPECT_GE(gone, 1) << "no line of the welcome text is blank under game 9's rules";
  for (const QRect& r : points) {
    SCOPED_TRACE("the score box's points at y = " + std::to_string(r.y()));
    ASSERT_TRUE(OneColour(form->scoreBox->Surface().Image(), r));
    ExpectSurfaceAsBlocks(screen, form->scoreBox, r, k);
  }
}

// Text in a part of a window repainted on its own is drawn where it
// belongs, sharp: game button 9, pressed with its key (the buttons that
// change are repainted alone), shows as it does when the whole selector is
// painted again; each rank of the hall of fame (every row is painted on its
// own) has its text at the screen's resolution just where the surface has
// it.
TEST_F(SharpTextTest, TextInAPartRepaintedOnItsOwnIsInPlace) {
  // Blocks of a widget's own image that are not of one colour, over the
  // widget pixels of r.
  const auto split = [this](const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        n += !OneColour(image, QRect(x * k, y * k, k, k));
    return n;
  };
  const auto asBlocks = [this](const QImage& image, const QImage& surface, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        ASSERT_EQ(image.pixel(x * k, y * k) & 0xFFFFFF, surface.pixel(x, y) & 0xFFFFFF)
            << "at " << x << "," << y;
  };
  TRilArrayBtn* selector = form->gameselbtn;
  const TRect r = selector->GetBtnRect(8);
  const QRect button(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  {
    PaintCapture screen(selector, k);
    selector->update();
    QTest::qWait(50);
    Press(Qt::Key_9);
    ASSERT_EQ(selector->GetBtnStatus(8), stDown);
    QTest::qWait(100);
    const QImage alone = screen.Image().copy();
    selector->update();  // the whole selector painted again
    QTest::qWait(100);
    const QRect onScreen(button.topLeft() * k, button.size() * k);
    EXPECT_EQ(alone.copy(onScreen), screen.Image().copy(onScreen));
    if (k > 1) {
      EXPECT_GE(split(alone, button), 8);
    }
  }
  // The hall of fame with three players.
  for (const char* name : {"Anna", "Bert", "Cees"})
    form->HallOfFame().RecordResult(QString::fromLatin1(name), QString(), 5);
  Tscoreform* hall = form->HallWindow();
  PaintCapture screen(hall->scorebox, k);
  hall->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(hall));
  // The rows come one by one on the window's timer once the page is painted.
  ASSERT_TRUE(QTest::qWaitFor([&] { return hall->Timer1.isActive(); }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !hall->Timer1.isActive(); }, 10000));
  QTest::qWait(100);
  const QImage& shown = screen.Image();
  const QImage& surface = hall->scorebox->Surface().Image();
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE("rank " + std::to_string(row + 1));
    const QRect text(2, 25 * row + 2, hall->scorebox->width() - 4, 21);
    if (k == 1) {
      asBlocks(shown, surface, text);
      continue;
    }
    EXPECT_GE(split(shown, text), 8);
    const QRect drawn = DarkBounds(surface, text);
    const QRect seen = DarkBounds(shown, QRect(text.topLeft() * k, text.size() * k));
    ASSERT_FALSE(drawn.isEmpty());
    ASSERT_FALSE(seen.isEmpty()) << "no text on the screen";
    const QRect expected(drawn.topLeft() * k, drawn.size() * k);
    EXPECT_LE(std::abs(seen.top() - expected.top()), 2 * k);
    EXPECT_LE(std::abs(seen.bottom() - expected.bottom()), 2 * k);
    EXPECT_LE(std::abs(seen.left() - expected.left()), 2 * k);
    EXPECT_LE(std::abs(seen.right() - expected.right()), 2 * k);
  }
  hall->hide();
}

TEST_F(SharpTextTest, HelpTextIsDrawnAtTheScreensResolution) {
  Thelpform help(form.get());
  help.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  QTest::qWait(100);
  const QImage screen = ScreenOf(&help);
  // The first page's body: 24 lines of 20 pixels from y = 20.
  const QRect body(10, 20, help.helpbox->width() - 20, 20 * 12);
  if (k == 1) {
    ExpectSurfaceAsBlocks(screen, help.helpbox, body, k);
  } else {
    EXPECT_GE(SplitBlocks(screen, help.helpbox, body, k), 200);
    // Its frame, drawn by the engine: blocks.
    ExpectSurfaceAsBlocks(screen, help.helpbox, QRect(0, 0, help.helpbox->width(), 2), k);
  }
}

}  // namespace
