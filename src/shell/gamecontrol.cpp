// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/gamecontrol.h"

#include "drawing/Unit2.h"
#include "games/catalogue.h"
#include "games/coach_text.h"
#include "halloffame/scores.h"
#include "halloffame/security.h"
#include "shell/panels.h"

TGameController::TGameController(TControllerView& view, TBoard& board, THallOfFame& hall)
    : view_(&view), board_(&board), hall_(hall) {}

TGameController::~TGameController() = default;

TGameModule* TGameController::GameModule(uint8_t gameType) const {
  if (gameType >= kGameCount || !board_) return nullptr;
  if (!modules_[gameType]) modules_[gameType] = MakeGame(gameType, *board_);
  return modules_[gameType].get();
}

// What a module's entry ended, as the controller's event of that name.
void TGameController::MoveEnded(TMoveEnd end) {
  switch (end) {
    case TMoveEnd::PlayerMoved:
      DispatchEvent(ControllerEvent::EvPlayerMoved);
      break;
    case TMoveEnd::WrongMove:
      DispatchEvent(ControllerEvent::EvWrongMove);
      break;
    case TMoveEnd::ComputerMoved:
      DispatchEvent(ControllerEvent::EvComputerMoved);
      break;
    case TMoveEnd::None:
      break;
  }
}

// The move timer ticks while the game's motion runs. The board shows the
// hand only where a game is on: between games nothing can be taken.
void TGameController::ShowGameNeeds() {
  if (!view_) return;
  TGameModule* game = Current();
  view_->SetMoveTimer(game && game->Animating());
  const bool onGame =
      gameState_ == TGameState::GsPlayerToMove || gameState_ == TGameState::GsComputerMoving;
  view_->SetBoardCursor(game && onGame ? game->BoardCursor() : Qt::ArrowCursor);
}

// Games whose per-turn input the controller resets (games 8 and 9).
void TGameController::ResetPlayerInputWhereDue() {
  const TGameEntry* entry = FindGame(gameType_);
  if (entry && entry->resetsPlayerInput && Current()) Current()->ResetPlayerInput();
}

// A move of the player still running on the board (game 9's thrown ball).
bool TGameController::PlayerMoveUnderWay() const { return Current() && Current()->Busy(); }

void TGameController::RecordForNamedPlayer() {
  if (anonymous_ || !view_ || practice_) return;
  hall_.RecordResult(player_.name, player_.password, PackLevels());
}

void TGameController::GameWon() {
  if (!practice_) RaiseLevel();
  gameState_ = TGameState::GsGameOver;
  if (view_) view_->SetActionCaption(QStringLiteral("nieuw spel"));
  QString text = QStringLiteral("je hebt gewonnen !");
  if (practice_)
    text += QString::fromStdString(coach_text::PracticeNote());
  else if (IsMaxLevel())
    text += QStringLiteral("  (maximale score bereikt)");
  ShowStatus(MsgWin, text);
  RecordForNamedPlayer();
}

void TGameController::GameLost() {
  if (!practice_) LowerLevel();
  gameState_ = TGameState::GsGameOver;
  lost_ = true;
  if (view_) view_->SetActionCaption(QStringLiteral("nieuw spel"));
  QString text = QStringLiteral("computer heeft gewonnen");
  if (practice_) text += QString::fromStdString(coach_text::PracticeNote());
  ShowStatus(MsgLoss, text);
  RecordForNamedPlayer();
}

void TGameController::ComputerToMove() {
  ClearCoach();
  gameState_ = TGameState::GsComputerMoving;
  ShowStatus(MsgInfo, QStringLiteral("computer aan zet ..."));
  if (TGameModule* m = Current()) m->StartComputerMove();
}

uint32_t MessageColor(MessageKind kind) {
  switch (kind) {
    case MsgError:
      return 0x0000FF;
    case MsgPrompt:
      return 0x606060;
    case MsgWin:
      return 0x00C000;
    case MsgLoss:
      return 0xFF00FF;
    default:
      return 0xF00000;
  }
}

void TGameController::ShowStatus(MessageKind kind, const QString& text) {
  // Every turn, start, stop and end comes with a message: a move the
  // keyboard cursor still shows is taken away before anything else moves.
  DropKeyCursor();
  if (view_) view_->ShowStatus(kind, text);
}

// One entry of the controller: the outermost one gathers the step's news
// and tells it when it ends.
class TGameController::TStep {
 public:
  explicit TStep(TGameController& c) : c_(c) {
    if (c_.stepDepth_++ > 0) return;
    c_.news_ = {};
    c_.news_.before = c_.gameState_;
    c_.news_.shownBefore = c_.keyCursor_.Index();
  }
  ~TStep() {
    if (--c_.stepDepth_ == 0) c_.EndStep();
  }
  TStep(const TStep&) = delete;
  TStep& operator=(const TStep&) = delete;

 private:
  TGameController& c_;
};

void TGameController::EndStep() {
  ShowGameNeeds();
  news_.after = gameState_;
  news_.shownAfter = keyCursor_.Index();
  news_.shownMove = ShownMoveText();
  const bool replyEnded = news_.before == TGameState::GsComputerMoving &&
                          (news_.after == TGameState::GsPlayerToMove ||
                           news_.after == TGameState::GsGameOver);
  if (replyEnded && Current()) news_.computerMove = Current()->DescribeComputerMove();
  if (view_) view_->StepDone(news_);
}

bool TGameController::BoardKey(int key) {
  TStep step(*this);
  news_.byCursorKey = true;
  TGameModule* game = Current();
  if (!PlayerMayMove() || !game) return false;
  // While a thrown ball is on its way there is nothing to choose.
  static const std::vector<int> kNoMoves;
  const TKeyCursor::TAnswer answer =
      keyCursor_.HandleKey(*game, game->Busy() ? kNoMoves : CurrentTurn().pieces, key);
  if (answer.play >= 0) PlayKeyMove(answer.play);
  return answer.handled;
}

void TGameController::PlayKeyMove(int index) {
  TStep step(*this);
  TGameModule* game = Current();
  if (!PlayerMayMove() || !game || game->Busy() || index < 0 ||
      index >= int(CurrentTurn().pieces.size()))
    return;
  DropKeyCursor();
  MoveEnded(game->PlayKeyMove(index));
}

void TGameController::BoardInput(const TBoardInput& input) {
  TStep step(*this);
  TGameModule* game = Current();
  if (!PlayerMayMove() || !game) return;
  DropKeyCursor();
  MoveEnded(game->HandleMouse(input));
}

void TGameController::Tick() {
  TStep step(*this);
  if (TGameModule* game = Current()) MoveEnded(game->TimerStep());
}

std::string TGameController::ShownMoveText() const {
  const int index = keyCursor_.Index();
  if (index < 0) return {};
  if (size_t(index) < turn_.words.size() && Current() && Current()->SavePosition() == turn_.before)
    return turn_.words[size_t(index)];
  return Current() ? Current()->DescribeKeyMove(index) : std::string();
}

void TGameController::DropKeyCursor() {
  if (keyCursor_.Index() < 0) return;
  if (TGameModule* game = Current()) keyCursor_.Drop(*game);
}

uint8_t TGameController::LevelOf(uint8_t gameType) const {
  return gameType < kGameCount ? levels_[gameType] : 0;
}

void TGameController::RefreshScores() {
  if (view_) view_->ShowScores(levels_);
}

void TGameController::ClearLevels() {
  for (uint8_t& level : levels_) level = 0;
  if (view_) view_->RepaintScores();
}

void TGameController::RaiseLevel() {
  if (gameType_ < kGameCount && levels_[gameType_] < 5) ++levels_[gameType_];
  RefreshScores();
}

void TGameController::LowerLevel() {
  if (gameType_ < kGameCount && levels_[gameType_] > 0) --levels_[gameType_];
  RefreshScores();
}

bool TGameController::IsMaxLevel() const {
  return gameType_ < kGameCount && levels_[gameType_] == 5;
}

uint32_t TGameController::PackLevels() const {
  uint32_t r = 0;
  for (int t = 0; t < kGameCount; ++t) r |= uint32_t(levels_[t]) << (3 * t);
  return r;
}

void TGameController::UnpackLevels(uint32_t r) {
  for (int t = 0; t < kGameCount; ++t) levels_[t] = uint8_t((r >> (3 * t)) & 7);
}

void TGameController::InitController() {
  gameState_ = TGameState::GsIdle;
  gameType_ = kNoGame;
  for (uint8_t& level : levels_) level = 0;
  if (board_) DrawWelcomeBoard(*board_);
  player_ = {};
  if (view_) view_->ClearPlayer();
  signedIn_ = false;
  hall_.Ranking().Clear();
  hall_.Load();
  DispatchEvent(ControllerEvent::EvMenu);
}

void TGameController::CloseController() {
  for (auto& module : modules_) module.reset();
  view_ = nullptr;
  board_ = nullptr;
}

void TGameController::ChooseGame(uint8_t gameType) {
  gameType_ = gameType < kGameCount ? gameType : kNoGame;
  DispatchEvent(ControllerEvent::EvGameChosen);
}

void TGameController::SetPlayer(const TPlayerEntry& entry) { player_ = entry; }

void TGameController::ForgetSignIn() { signedIn_ = false; }

void TGameController::ShowMenu() {
  ClearCoach();
  if (view_) {
    view_->EnableMenuControls(true);
    view_->EnableComputerBegins(false);
  }
  ShowStatus(MsgInfo, QStringLiteral("Welkom bij Zam - Spelen 1..9  , kies spel en naam"));
  if (view_) view_->SetActionCaption(QStringLiteral("start"));
  gameState_ = TGameState::GsMenu;
}

void TGameController::StartPlay() {
  ClearCoach();
  practice_ = false;
  lost_ = false;
  mistake_ = {};
  if (view_) view_->EnableMenuControls(false);
  ShowStatus(MsgInfo, QStringLiteral("doe een zet of laat de computer beginnen"));
  if (view_) view_->EnableComputerBegins(true);
  gameState_ = TGameState::GsPlayerToMove;
  ResetPlayerInputWhereDue();
  if (TGameModule* m = Current()) m->NewPosition(LevelOf(gameType_));
  PlayerToMoveNow();
  news_.newGame = true;
  // A new position under a pointer that rests on the board: the game hears
  // a move to where the pointer is, so the cursor at once shows whether a
  // piece lies under it.
  const std::optional<TPoint> pointer = view_ ? view_->PointerOnBoard() : std::nullopt;
  if (pointer && Current())
    MoveEnded(Current()->HandleMouse({TInputKind::Move, pointer->x, pointer->y}));
}

void TGameController::SelectGame() {
  const TGameEntry* entry = FindGame(gameType_);
  if (view_) view_->ShowDirections(entry ? entry->directions : 0);
  if (board_) board_->ClearAreas();
  if (TGameModule* m = Current()) m->PrepareBoard();
  // The rules text of a game is the block numbered with its game type.
  if (view_) view_->ShowRules(gameType_);
}

// What a listener hears once a stored player has signed in: the name, the
// games with a level, and the total.
QString SignedInText(const QString& name, const uint8_t (&levels)[kGameCount]) {
  QStringList games;
  for (int t = 0; t < kGameCount; ++t)
    if (levels[t] > 0) games << QStringLiteral("spel %1 level %2").arg(t + 1).arg(levels[t]);
  if (games.isEmpty()) return name + QStringLiteral(" aangemeld, nog zonder punten");
  return name + QStringLiteral(" aangemeld: ") + games.join(QStringLiteral(", ")) +
         QStringLiteral("; totaal %1 %2")
             .arg(TotalPoints(levels))
             .arg(TotalPoints(levels) == 1 ? QStringLiteral("punt") : QStringLiteral("punten"));
}

void TGameController::SignIn() {
  if (signedIn_ || !view_) return;
  ClearLevels();
  RefreshScores();
  const QString name = player_.name;
  anonymous_ = name.isEmpty();
  if (anonymous_) {
    signedIn_ = true;
    return;
  }
  if (player_.picked) {
    const QString password = player_.password;
    if (UnscrambleText(hall_.Ranking().StoredPasswordOf(name)) != password) {
      if (!password.isEmpty())
        ShowStatus(MsgError, QStringLiteral("password niet correct"));
      else
        ShowStatus(MsgPrompt, QStringLiteral("geef password..."));
      view_->SetFocus(TControllerView::TFocus::Password);
      return;
    }
    UnpackLevels(hall_.Ranking().StoredLevelsOf(name));
    signedIn_ = true;
    RefreshScores();
    ShowStatus(MsgInfo, QStringLiteral(" "));
    view_->Tell(SignedInText(name, levels_));
    return;
  }
  if (view_->IsListedName(name)) {
    ShowStatus(MsgError, QStringLiteral("deze naam is al in gebruik, kies andere..."));
    // A sighted player picks the name from the list; a listener is told how.
    view_->Tell(QStringLiteral(
        "is het jouw naam, kies hem dan uit de lijst: pijl omlaag in het naamvak; anders een "
        "andere naam"));
    return;
  }
  signedIn_ = true;
  view_->Tell(name + QStringLiteral(" aangemeld als nieuwe speler"));
  view_->SetFocus(TControllerView::TFocus::Action);
}

void TGameController::Action() {
  if (gameState_ == TGameState::GsMenu) {
    SignIn();
    if (!signedIn_) return;
    if (gameType_ == kNoGame)
      ShowStatus(MsgError, QStringLiteral("selecteer een spel..."));
    else
      StartPlay();
  } else if (gameState_ == TGameState::GsGameOver) {
    StartPlay();
  } else if (view_) {
    // A game is being played: nothing to start; a listener is told why.
    view_->Tell(QStringLiteral("het spel loopt al; Ctrl+M gaat naar het menu"));
  }
}

void TGameController::PlayerMoved() {
  NotePlayerMove();
  ClearCoach();
  if (Current() && Current()->IsGameOver())
    GameWon();
  else
    ComputerToMove();
}

void TGameController::ComputerMoved() {
  playerMove_.clear();  // the exchange is over: now the position is news
  if (view_) view_->EnableComputerBegins(false);
  if (Current() && Current()->IsGameOver()) {
    GameLost();
  } else {
    ShowStatus(MsgInfo, QStringLiteral("doe een zet ... "));
    gameState_ = TGameState::GsPlayerToMove;
    ResetPlayerInputWhereDue();
    PlayerToMoveNow();
  }
}

void TGameController::Stop() {
  if (gameState_ == TGameState::GsPlayerToMove && PlayerMoveUnderWay()) {
    // ignored: the player's move finishes first
  } else if (gameState_ == TGameState::GsPlayerToMove) {
    if (!practice_) LowerLevel();
    RecordForNamedPlayer();
    ShowMenu();
    // The window shows it by the level; a listener is told.
    if (view_)
      view_->Tell(practice_ ? QStringLiteral("het oefenspel telt niet mee")
                            : QStringLiteral("het spel telt als verloren"));
  } else if (gameState_ == TGameState::GsGameOver) {
    ShowMenu();
  }
}

void TGameController::DispatchEvent(ControllerEvent event) {
  TStep step(*this);
  switch (event) {
    case ControllerEvent::EvMenu:
      ShowMenu();
      break;
    case ControllerEvent::EvAction:
      Action();
      break;
    case ControllerEvent::EvGameChosen:
      SelectGame();
      if (signedIn_) ShowStatus(MsgInfo, QStringLiteral(" "));
      break;
    case ControllerEvent::EvSignIn:
      SignIn();
      // Enter in an empty name box: a listener hears what that means.
      if (signedIn_ && anonymous_ && view_)
        view_->Tell(QStringLiteral("zonder naam aangemeld: de ere galerij bewaart niets"));
      if (signedIn_) {
        if (view_) view_->SetFocus(TControllerView::TFocus::Action);
        ShowStatus(MsgInfo, QStringLiteral(" "));
      }
      break;
    case ControllerEvent::EvPlayerMoved:
      PlayerMoved();
      break;
    case ControllerEvent::EvWrongMove:
      ShowStatus(MsgError, QStringLiteral("foute zet ... opnieuw"));
      ResetPlayerInputWhereDue();
      break;
    case ControllerEvent::EvComputerMoved:
      ComputerMoved();
      break;
    case ControllerEvent::EvComputerBegins:
      if (gameState_ == TGameState::GsPlayerToMove && !PlayerMoveUnderWay()) ComputerToMove();
      break;
    case ControllerEvent::EvStop:
      Stop();
      break;
  }
}

// The position the player now faces, kept with its moves as values: a
// move made from it is then known by the position it led to.
void TGameController::PlayerToMoveNow() {
  TGameModule* game = Current();
  coachStep_ = 0;
  turn_ = {};
  playerMove_.clear();
  if (game) MakeTurn(*game);
}

void TGameController::MakeTurn(TGameModule& game) {
  turn_.before = game.SavePosition();
  turn_.moves = game.MoveValues();
  turn_.pieces = game.KeyMovePieces();
  turn_.words.clear();
  for (int i = 0; i < int(turn_.moves.size()); ++i) turn_.words.push_back(game.DescribeKeyMove(i));
}

const TGameController::TTurn& TGameController::CurrentTurn() {
  TGameModule* game = Current();
  if (game && game->SavePosition() != turn_.before) MakeTurn(*game);
  return turn_;
}

// The player's move just made, whether by mouse or keys, known by the
// position it led to: kept in words, and the first one that left a good
// position unused is remembered.
void TGameController::NotePlayerMove() {
  TGameModule* game = Current();
  if (!game || turn_.moves.empty()) return;
  const TSavedPosition after = game->SavePosition();
  bool goodInReach = false;
  int played = -1;
  for (size_t i = 0; i < turn_.moves.size(); ++i) {
    goodInReach = goodInReach || turn_.moves[i].good;
    if (played < 0 && turn_.moves[i].after == after) played = int(i);
  }
  if (played >= 0 && size_t(played) < turn_.words.size()) playerMove_ = turn_.words[size_t(played)];
  if (mistake_.move < 0 && played >= 0 && goodInReach && !turn_.moves[size_t(played)].good)
    mistake_ = {turn_.before, played};
}

// Takes away whatever the coach shows: its words give way to the rules.
void TGameController::ClearCoach() {
  coachStep_ = 0;
  if (!coachShown_) return;
  coachShown_ = false;
  if (view_) view_->ShowCoach(QString());
}

bool TGameController::CoachAvailable() const {
  if (!Current()) return false;
  return (gameState_ == TGameState::GsPlayerToMove && !PlayerMoveUnderWay()) ||
         (gameState_ == TGameState::GsGameOver && lost_);
}

bool TGameController::Coach() {
  TStep step(*this);
  TGameModule* game = Current();
  if (!game || !view_ || !CoachAvailable()) return false;
  if (gameState_ == TGameState::GsPlayerToMove) {
    NextCoachStep(*game);
    return true;
  }
  TakeBack(*game);
  return true;
}

void TGameController::NextCoachStep(TGameModule& game) {
  practice_ = true;
  coachStep_ = coachStep_ >= 4 ? 4 : coachStep_ + 1;
  const std::vector<TMoveValue> moves = game.MoveValues();
  std::vector<int> good;
  for (size_t i = 0; i < moves.size(); ++i)
    if (moves[i].good) good.push_back(int(i));
  std::string text;
  switch (coachStep_) {
    case 1:
      text = coach_text::Verdict(gameType_, game.PositionIsGood());
      break;
    case 2: {
      std::vector<std::string> words;
      for (int i : good) words.push_back(game.DescribeKeyMove(i));
      text = coach_text::GoodMoves(words);
      break;
    }
    case 3:
      text = good.empty() ? coach_text::NoMoveReady()
                          : coach_text::MoveReady(game.DescribeKeyMove(good.front()));
      break;
    default:
      text = coach_text::HelpOpened(gameType_);
      break;
  }
  coachShown_ = true;
  view_->ShowCoach(QString::fromStdString(text));
  // Step 2 marks the good moves one at a time, the arrows stepping through
  // these alone until a move is played; step 3 shows one, ready for Enter.
  if (coachStep_ == 2 && !good.empty()) keyCursor_.Keep(game, good);
  if (coachStep_ == 3 && !good.empty()) keyCursor_.Point(game, good.front());
  if (coachStep_ == 4) view_->OpenGameHelp(gameType_);
}

// The loss has counted already and stays counted: otherwise every loss
// could be taken back and so never count. What is played from the
// position taken back is practice.
void TGameController::TakeBack(TGameModule& game) {
  if (mistake_.move < 0 || !game.RestorePosition(mistake_.before)) {
    coachShown_ = true;
    view_->ShowCoach(QString::fromStdString(coach_text::NoWrongMove()));
    return;
  }
  practice_ = true;
  const std::string move = game.DescribeKeyMove(mistake_.move);
  mistake_ = {};
  lost_ = false;
  gameState_ = TGameState::GsPlayerToMove;
  ResetPlayerInputWhereDue();
  ShowStatus(MsgInfo, QStringLiteral("doe een zet ... "));
  PlayerToMoveNow();
  coachShown_ = true;
  view_->ShowCoach(QString::fromStdString(coach_text::TakenBack(move)));
}
