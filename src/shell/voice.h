// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window says to a screen reader, beyond what the focused
// control's reading says: the status messages, the player's move and the
// computer's move in words, the position after the computer's move, the
// move the keyboard cursor shows and the game chosen. Everything one key,
// click or timer tick brings is said as one message, in the order a player
// wants it: a move, the new position, then the status. So an exchange is
// heard as the player's move and "computer aan zet", then, when the reply
// has ended, the computer's move, the position and whose turn it is.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>

#include "games/GameModule.h"

class QWidget;
class TAnnouncer;
class TGameController;
struct TStepNews;

class TVoice {
 public:
  // Speaks for `window`, of the game `controller` runs.
  TVoice(QWidget& window, const TGameController& controller);

  TAnnouncer& Announcer() { return *announcer_; }
  // A new status message (a blank one clears the line and says nothing).
  void Status(const QString& text);
  // A step of play is done: a computer's move it ended is said first, and a
  // move a key of the cursor showed is said (-1: no move shown any more).
  void StepDone(const TStepNews& news);
  // Words for the listener alone (the coach, a refused key, what leaving a
  // game meant), said after the rest of the step.
  void Tell(const QString& text);
  // The focus has just moved to the board, whose reading says the position:
  // this step's message leaves it out.
  void PositionReadByFocus();
  // The player chose a game on the selector.
  void GameChosen(uint8_t gameType, const QString& rules);

 private:
  void Flush();
  QString Position() const;

  const TGameController& controller_;
  TAnnouncer* announcer_;
  QStringList statuses_;
  QStringList told_;
  QString computerMove_;
  // Said with "computer aan zet": the player's move in words, or where it
  // is not known, the position it left, before the reply changes it.
  QString playerMove_;
  QString positionBeforeReply_;
  QString lastPosition_;         // the position last said
  QTimer flush_;
};
