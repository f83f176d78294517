// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the main window of Zam games. It owns every control, the board and
// the panels beside it; it forwards each user action to the game controller,
// the board's mouse events, keys and timer ticks included (the controller
// alone decides whether the player may move, and owns the move cursor),
// takes focus, the idle cursor, the accessible texts and what a listener
// hears from the news of each step, and paints. It is the controller's view; box1, through a TBoardView, is the
// board's screen.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "drawing/Unit2.h"
#include "drawing/boardview.h"
#include "drawing/Xbitmap.h"
#include "halloffame/scores.h"
#include "shell/controls.h"
#include "shell/gamecontrol.h"
#include "shell/keycommands.h"
#include "shell/panels.h"

class Thelpform;
class Tscoreform;
class TVoice;

class TForm1 : public QWidget,
               public TMainControls,
               public TControllerView {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 860;
  static constexpr int kClientHeight = 689;

  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls, by their names, are fields of TMainControls.
  QTimer Timer1;

  // Index of the name picked from the name list; -1 once the name is edited.
  int PickedName = -1;

  // The board the games draw on, shown in box1.
  TBoard& Board() { return board_; }
  // The game controller this window runs.
  TGameController& Controller() { return controller_; }
  const TGameController& Controller() const { return controller_; }
  TSidePanels& Panels() { return *panels_; }
  // The help window, a child of this one, built when first asked for.
  Thelpform* HelpWindow();
  // The hall of fame this window's games record into, loaded at the start
  // and saved when the window goes; and its window, built like the help.
  THallOfFame& HallOfFame() { return hall_; }
  Tscoreform* HallWindow();

  void FormCreate();
  void FormDestroy();
  void box1Paint();
  void directionboxPaint();
  void gameselbtnBtnPaint(QObject* sender, uint8_t BtnNr, uint8_t status);
  void gameselbtnBtnChange(QObject* sender, uint8_t BtnNr, uint8_t status, Qt::MouseButton button);
  void box1Mouse(TInputKind action, int x, int y);
  void Timer1Timer();
  void actionBtnClick();
  void compstartBtnClick();
  void stopBtnClick();
  void galleryBtnClick();
  void BitBtn1Click();
  // The coach: one more step of help, or after a lost game back to the
  // first wrong move (Ctrl+T).
  void tipBtnClick();
  void nameboxChange();
  void nameboxSelect(int index);
  // The key filter of the name and password boxes: returns the key to pass
  // on (0 = swallowed).
  QChar FormKeyPress(QChar key);
  // After a window of its own closes, the keys go to the main window again.
  void TakeBackKeyboard();

  // The controller's view.
  void EnableMenuControls(bool enabled) override;
  void EnableComputerBegins(bool enabled) override;
  void ShowStatus(MessageKind kind, const QString& text) override;
  void SetActionCaption(const QString& caption) override;
  void SetFocus(TFocus where) override;
  void ClearPlayer() override;
  bool IsListedName(const QString& name) const override;
  void ShowDirections(uint8_t directions) override;
  void ShowRules(int index) override;
  void ShowScores(const uint8_t (&levels)[kGameCount]) override;
  void RepaintScores() override;
  void SetMoveTimer(bool enabled) override;
  void SetBoardCursor(Qt::CursorShape shape) override;
  void ShowCoach(const QString& text) override;
  void OpenGameHelp(uint8_t gameType) override;
  void StepDone(const TStepNews& news) override;
  std::optional<TPoint> PointerOnBoard() const override;
  void Tell(const QString& text) override;
  // Brings the accessible descriptions of the board, the rules, the
  // directions and the scores up to date, and tells a screen reader.
  void RefreshDescriptions();
  // Sets the status line and has a screen reader announce it, even when the
  // text is the one already shown.
  void SetStatusText(const QString& text);
  // The position on the board in words, with the move the cursor shows.
  QString BoardText() const;
  // What the window says to a screen reader.
  TVoice& Voice() { return *voice_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString coachText_;  // what the rules box shows instead of the rules
  int helpPage_ = 0;   // a help page the coach asked for, opened after its step
  // The coach's button can be used where the coach has something to offer.
  void UpdateTipButton();
  // Building the window: its controls are built, then connected here.
  void ConnectControls();
  // Hands the controller what the name and password boxes hold.
  void HandPlayer();
  // Keyboard play: digit 1..9 chooses that game as a click on its button
  // does (the board's keys go to the controller).
  void ChooseGameByKey(int digit);

  TBoard board_;
  std::unique_ptr<TBoardView> boardView_;  // box1, the board's screen
  THallOfFame hall_;  // outlives the controller that records into it
  TGameController controller_{*this, board_, hall_};
  std::unique_ptr<TSidePanels> panels_;
  QPointer<Thelpform> help_;
  QPointer<Tscoreform> hallWindow_;
  std::unique_ptr<TVoice> voice_;
  TKeyCommands* keys_ = nullptr;   // a child; deleted first in the destructor
  TSecretText* secret_ = nullptr;  // the password box's, a child of the box
  bool destroyed_ = false;
};
