// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/voice.h"

#include "drawing/accessible.h"
#include "games/GameModule.h"
#include "shell/gamecontrol.h"

TVoice::TVoice(QWidget& window, const TGameController& controller)
    : controller_(controller), announcer_(new TAnnouncer(&window)) {
  announcer_->setObjectName(QStringLiteral("meldingen"));
  // What a step brings is put together once the step is done: a game's
  // start shows the status before the new position is drawn.
  flush_.setSingleShot(true);
  flush_.setInterval(0);
  QObject::connect(&flush_, &QTimer::timeout, announcer_, [this] { Flush(); });
}

QString TVoice::Position() const {
  if (controller_.GameType() == kNoGame || controller_.GameState() == TGameState::GsMenu ||
      controller_.GameState() == TGameState::GsIdle)
    return {};
  const TGameModule* m = controller_.Current();
  return m ? QString::fromStdString(m->Describe()) : QString();
}

void TVoice::Status(const QString& text) {
  if (controller_.GameState() == TGameState::GsMenu) lastPosition_.clear();
  // "computer aan zet" after the player's move: the move in words (the
  // position follows with the computer's reply); where the move is not
  // known, the position it left, before the reply starts to change it.
  if (controller_.GameState() == TGameState::GsComputerMoving) {
    const std::string& move = controller_.PlayerMoveText();
    if (move.empty())
      positionBeforeReply_ = Position();
    else
      playerMove_ = QStringLiteral("jouw zet: ") + QString::fromStdString(move);
  }
  if (!text.trimmed().isEmpty()) statuses_ << text;
  flush_.start();
}

void TVoice::StepDone(const TStepNews& news) {
  if (!news.computerMove.empty()) {
    computerMove_ = QString::fromStdString(news.computerMove);
    flush_.start();
  }
  // Each step of the cursor says the move it shows; a played move is told
  // by what follows it.
  if (news.byCursorKey && news.after == TGameState::GsPlayerToMove &&
      news.shownAfter != news.shownBefore) {
    announcer_->Say(news.shownAfter < 0 ? QStringLiteral("geen zet gekozen")
                                        : QString::fromStdString(news.shownMove));
  }
}

void TVoice::Tell(const QString& text) {
  if (text.isEmpty()) return;
  told_ << text;
  flush_.start();
}

void TVoice::PositionReadByFocus() { lastPosition_ = Position(); }

void TVoice::GameChosen(uint8_t gameType, const QString& rules) {
  announcer_->Say(QStringLiteral("spel %1 gekozen").arg(gameType + 1));
  announcer_->Say(rules);
}

void TVoice::Flush() {
  if (!computerMove_.isEmpty()) announcer_->Say(computerMove_);
  computerMove_.clear();
  if (!playerMove_.isEmpty()) {
    // The player's move stands for the position it left: that is said
    // with the computer's reply.
    announcer_->Say(playerMove_);
    playerMove_.clear();
  } else {
    QString position = positionBeforeReply_.isEmpty() ? Position() : positionBeforeReply_;
    if (!position.isEmpty() && position != lastPosition_) {
      announcer_->Say(position);
      lastPosition_ = position;
    }
  }
  positionBeforeReply_.clear();
  for (const QString& s : statuses_) announcer_->Say(s);
  statuses_.clear();
  for (const QString& s : told_) announcer_->Say(s);
  told_.clear();
  announcer_->Flush();
}
