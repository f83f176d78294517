// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's keyboard: the keys desktop games use for what its
// buttons do, each pressing its button itself (ignored where the click is,
// a listener told why), and the keys of the move cursor on the board, which
// go to the game controller while the player is to move, whichever control
// has the focus.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

class QAbstractButton;
class TGameController;
class TRilArrayBtn;

// What the key commands act on: the window's own controls, which they press
// themselves, and the game controller, which takes the board's keys.
struct TKeyTargets {
  QWidget* window = nullptr;
  QWidget* board = nullptr;  // the board, which the arrows do not leave
  // The buttons by their commands. A disabled button takes no click.
  QAbstractButton *help = nullptr, *action = nullptr, *computerBegins = nullptr,
                  *menu = nullptr, *gallery = nullptr, *tip = nullptr;
  QWidget *nameBox = nullptr, *passwordBox = nullptr;
  TRilArrayBtn* games = nullptr;  // the game selector
  TGameController* controller = nullptr;
  // Words for a listener where a key does nothing (the button it stands
  // for is greyed).
  std::function<void(const QString&)> tell;
};

class TKeyCommands final : public QObject {
 public:
  explicit TKeyCommands(const TKeyTargets& targets);

  // Digit 1..9 chooses that game as a click on its button does: nothing
  // where the selector is off (a listener is told why).
  void ChooseGame(int digit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A click on the button: nothing where it is disabled.
  void Press(QAbstractButton* button, const QString& whyNot);
  void Focus(QWidget* box);

  TKeyTargets targets_;
};
