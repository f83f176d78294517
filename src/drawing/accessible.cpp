// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/accessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <QWindow>
#include <vector>

#include "drawing/rilArrayBtn.h"

// Hook that Flush calls with each finished message and its announcer. While it is empty, Flush
// skips it, so the announcers work the same with or without a watcher.
std::function<void(TAnnouncer*, const QString&)> TAnnouncer::Watcher;

namespace {

// A plain, read-only text as a screen reader's text interface wants it.
class TPlainText : public QAccessibleTextInterface {
 public:
  // The whole text. Every reading method below derives its answer from it, so the interface keeps
  // no state of its own and always reflects the widget's current text.
  virtual QString Plain() const = 0;

  // No selection or cursor ever exists: the range is always empty at 0 and the setters ignore
  // their arguments, which keeps the text read-only to a screen reader.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  // Both ends are clamped into the text, and a negative end means "to the end". For example, with
  // "abc", text(-2, 10) gives start 0 and end 3, so "abc". An end before the start becomes the
  // start, giving an empty string.
  QString text(int start, int end) const override {
    const QString t = Plain();
    start = std::clamp(start, 0, int(t.size()));
    end = end < 0 ? int(t.size()) : std::clamp(end, start, int(t.size()));
    return t.mid(start, end - start);
  }
  int characterCount() const override { return int(Plain().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // The whole text is one run with no attributes, whatever the offset asked about.
  QString attributes(int offset, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    (void)offset;
    return {};
  }
};

// A notice of the announcer: a notification whose name and text are its
// message.
class TNoticeAccessible final : public QAccessibleWidget, public TPlainText {
 public:
  // Each notice is one object of the notification role, which a screen reader announces when it is
  // shown.
  explicit TNoticeAccessible(TNotice* w) : QAccessibleWidget(w, QAccessible::Notification) {}
  QString Plain() const override { return static_cast<TNotice*>(widget())->Text(); }
  // The name is the message itself. The description stays empty so the reader does not say the
  // message twice; any other text comes from the widget.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return Plain();
    if (t == QAccessible::Description) return {};
    return QAccessibleWidget::text(t);
  }
  using TPlainText::text;
  // Offers the text interface, so a reader can also read the message as plain text. Every other
  // interface is asked of the widget.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
};

// The announcer holding the notices: to a screen reader a window of its own
// (hidden, nameless; a frame over AT-SPI), so a notice's nearest top-level
// object is not the dialog it sits in. A reader that presents a
// notification in a dialog first says the dialog's title and loose labels as
// context; with its own window it says only the message, and the title just
// once, when the dialog opens.
class TAnnouncerAccessible final : public QAccessibleWidget {
 public:
  // The Window role makes the announcer the notices' nearest top-level object in place of the
  // dialog.
  explicit TAnnouncerAccessible(TAnnouncer* w) : QAccessibleWidget(w, QAccessible::Window) {}
};

// One cell of a table box, or (row -1) the title of a column.
class TTableCellAccessible final : public QAccessibleInterface,
                                   public QAccessibleTableCellInterface {
 public:
  // Row -1 is a column title. The box is held in a QPointer, so a cell that outlives its box
  // becomes invalid and empty instead of reading a deleted widget.
  TTableCellAccessible(TSpokenBox* box, int row, int column)
      : box_(box), row_(row), column_(column) {}
  bool isValid() const override { return box_ != nullptr; }
  QObject* object() const override { return nullptr; }
  // The cell has no widget of its own, so its window is the top-level window of the box.
  QWindow* window() const override { return box_ ? box_->window()->windowHandle() : nullptr; }
  // The parent is whatever the factory made for the box, a TSpokenBoxAccessible.
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(box_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // Only the name has text. A title comes from Columns, and a cell calls Rows() afresh each time,
  // so it always reads the rows shown now. Any index out of range gives an empty string.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !box_) return {};
    if (row_ < 0) return column_ < box_->Columns.size() ? box_->Columns[column_] : QString();
    if (!box_->Rows) return {};
    const QList<QStringList> rows = box_->Rows();
    if (row_ >= rows.size() || column_ >= rows[row_].size()) return {};
    return rows[row_][column_];
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Example: a box 300 wide with 3 columns has cells 100 wide. Row 2, column 1 starts at (100, 50)
  // with RowHeight 25. A title (row -1) gets y = -25, one row above the box.
  QRect rect() const override {
    // The columns share the box's width; a title sits just above the box.
    if (!box_ || box_->Columns.isEmpty()) return {};
    const int width = box_->width() / int(box_->Columns.size());
    const QPoint at = box_->mapToGlobal(QPoint(column_ * width, row_ * box_->RowHeight));
    return {at, QSize(width, box_->RowHeight)};
  }
  QAccessible::Role role() const override {
    return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  // A title reports only whether it is visible. Of a selected row, only the cell in column 0
  // claims the focus, and only while the box has it, so a reader sees one focused cell.
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!box_) return s;
    s.invisible = !box_->isVisible();
    if (row_ < 0) return s;
    s.selectable = true;
    s.focusable = true;
    s.selected = isSelected();
    s.focused = s.selected && column_ == 0 && box_->hasFocus();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  // With no SelectedRow function set, no cell is selected.
  bool isSelected() const override {
    return row_ >= 0 && box_ && box_->SelectedRow && box_->SelectedRow() == row_;
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  // The table is the box's interface, the same object as the parent.
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<TSpokenBox> box_;
  int row_, column_;
};

// A spoken box; one that shows a table is a table: its children are the
// column titles, then the cells row by row.
class TSpokenBoxAccessible final : public QAccessibleWidget,
                                   public TPlainText,
                                   public QAccessibleTableInterface {
 public:
  // The role is the one the box was built with.
  explicit TSpokenBoxAccessible(TSpokenBox* w) : QAccessibleWidget(w, w->Role()) {}
  // The cell interfaces were registered by child() and belong to this object; Qt does not delete
  // them with the box's interface.
  ~TSpokenBoxAccessible() override {
    for (QAccessible::Id id : ids_)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }
  TSpokenBox* Box() const { return static_cast<TSpokenBox*>(widget()); }
  bool IsTable() const { return !Box()->Columns.isEmpty(); }
  // The titles count as one extra row in front. For example, 3 columns and 4 rows give 15
  // children; a box without columns has none.
  int childCount() const override { return IsTable() ? (rowCount() + 1) * columnCount() : 0; }
  // Cells are made on first request and their ids kept, so each child is one stable object. Index
  // 7 with 3 columns gives row 7/3 - 1 = 1 and column 7%3 = 1; indices 0 to 2 are the titles. An
  // id of 0 means not yet made.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (ids_.size() <= size_t(index)) ids_.resize(size_t(index) + 1, 0);
    if (!ids_[size_t(index)])
      ids_[size_t(index)] = QAccessible::registerAccessibleInterface(new TTableCellAccessible(
          Box(), index / columnCount() - 1, index % columnCount()));
    return QAccessible::accessibleInterface(ids_[size_t(index)]);
  }
  // Only cells already made can be found, and every cell handed out was made through child().
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (size_t i = 0; i < ids_.size(); ++i)
      if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == c) return int(i);
    return -1;
  }
  QString Plain() const override { return static_cast<TSpokenBox*>(widget())->Text(); }
  using QAccessibleWidget::text;
  using TPlainText::text;
  // The text interface is offered only while there is text, and the table interface only while
  // there are columns, so a plain box shows neither.
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface && !Plain().isEmpty())
      return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::TableInterface && IsTable())
      return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The table.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Row and column are checked against the present size, then shifted down one row past the
  // titles.
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return child((row + 1) * columnCount() + column);
  }
  // At most one row is selected, so this is 0 or one row's worth of cells.
  int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows())
      for (int column = 0; column < columnCount(); ++column) cells << cellAt(row, column);
    return cells;
  }
  QString columnDescription(int column) const override {
    return column >= 0 && column < columnCount() ? Box()->Columns[column] : QString();
  }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return int(selectedRows().size()); }
  int columnCount() const override { return int(Box()->Columns.size()); }
  int rowCount() const override { return Box()->Rows ? int(Box()->Rows().size()) : 0; }
  QList<int> selectedColumns() const override { return {}; }
  // A SelectedRow beyond the rows shown counts as no selection.
  QList<int> selectedRows() const override {
    const int row = Box()->SelectedRow ? Box()->SelectedRow() : -1;
    if (row >= 0 && row < rowCount()) return {row};
    return {};
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override { return row >= 0 && selectedRows().contains(row); }
  // The keys choose the row; a screen reader does not.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // Mutable because the const child() fills it in lazily; a slot holding 0 has no cell yet.
  mutable std::vector<QAccessible::Id> ids_;
};

// Titles take child indices 0 to columns-1, so a cell's title is the box's child at its own
// column. A title has no header of its own.
QList<QAccessibleInterface*> TTableCellAccessible::columnHeaderCells() const {
  if (row_ < 0 || !box_) return {};
  return {QAccessible::queryAccessibleInterface(box_)->child(column_)};
}

// One button of a button array: a radio button, checked while it is down.
class TArrayButtonAccessible final : public QAccessibleInterface {
 public:
  TArrayButtonAccessible(TRilArrayBtn* control, uint8_t index)
      : control_(control), index_(index) {}
  bool isValid() const override { return control_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return control_ ? control_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(control_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  // The name comes from ButtonNames when there is one; otherwise it is the 1-based number, so
  // index 2 is named "3".
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !control_) return {};
    if (index_ < control_->ButtonNames.size()) return control_->ButtonNames[index_];
    return QString::number(index_ + 1);
  }
  void setText(QAccessible::Text, const QString&) override {}
  // Converts the button's rectangle, in the array's coordinates, to screen coordinates with width
  // and height taken from its corners.
  QRect rect() const override {
    if (!control_) return {};
    const TRect r = control_->GetBtnRect(index_);
    return {control_->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Right - r.Left, r.Bottom - r.Top)};
  }
  QAccessible::Role role() const override { return QAccessible::RadioButton; }
  // Checked exactly while the button's status is stDown. Disabled and invisible follow the whole
  // array.
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!control_) return s;
    s.checkable = true;
    s.checked = control_->GetBtnStatus(index_) == stDown;
    s.disabled = !control_->isEnabled();
    s.invisible = !control_->isVisible();
    return s;
  }

 private:
  QPointer<TRilArrayBtn> control_;
  uint8_t index_;
};

// The button array: a group of radio buttons, one per shown button.
class TArrayAccessible final : public QAccessibleWidget {
 public:
  explicit TArrayAccessible(TRilArrayBtn* w) : QAccessibleWidget(w, QAccessible::Grouping) {}
  ~TArrayAccessible() override {
    for (QAccessible::Id id : ids_)
      if (id) QAccessible::deleteAccessibleInterface(id);
  }
  TRilArrayBtn* Control() const { return static_cast<TRilArrayBtn*>(widget()); }
  // One child per grid slot: rows times columns.
  int childCount() const override { return Control()->Rows() * Control()->Columns(); }
  // The id list is grown to the full count at once, so every index below childCount has a slot;
  // ids of 0 are filled on first request.
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (ids_.size() < size_t(childCount())) ids_.resize(size_t(childCount()), 0);
    if (!ids_[size_t(index)])
      ids_[size_t(index)] = QAccessible::registerAccessibleInterface(
          new TArrayButtonAccessible(Control(), uint8_t(index)));
    return QAccessible::accessibleInterface(ids_[size_t(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i)
      if (size_t(i) < ids_.size() && ids_[size_t(i)] &&
          QAccessible::accessibleInterface(ids_[size_t(i)]) == child)
        return i;
    return -1;
  }
  // HitTest answers in the array's own coordinates. Any value at or past the count, such as a
  // miss, gives no child.
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = Control()->mapFromGlobal(QPoint(x, y));
    const uint8_t hit = Control()->HitTest(p.x(), p.y());
    return hit < childCount() ? child(hit) : nullptr;
  }

 private:
  mutable std::vector<QAccessible::Id> ids_;
};

// The editable combo box: its name is its own, its value the text; its
// children (the edit field) and the action that opens the list as usual.
class TNamedComboAccessible final : public QAccessibleWidget {
 public:
  // The role is fixed as ComboBox; the name falls to the base, which reads the widget's accessible
  // name.
  explicit TNamedComboAccessible(TNamedComboBox* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
  // Only the value is replaced, with the current text; every other text, the name included, stays
  // the base's.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(t);
  }
  // Opening the list is offered first, ahead of the base's actions.
  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }
  // Both pressing and showing the menu open the popup list; any other action goes to the base.
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction())
      Box()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }
};

// Qt passes the class name from the object's meta-object, which makes each static_cast match its
// class. Any other class gets null, so Qt uses its own interface for it.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("TAnnouncer"))
    return new TAnnouncerAccessible(static_cast<TAnnouncer*>(object));
  if (className == QLatin1String("TNotice"))
    return new TNoticeAccessible(static_cast<TNotice*>(object));
  if (className == QLatin1String("TSpokenBox"))
    return new TSpokenBoxAccessible(static_cast<TSpokenBox*>(object));
  if (className == QLatin1String("TNamedComboBox"))
    return new TNamedComboAccessible(static_cast<TNamedComboBox*>(object));
  if (className == QLatin1String("TRilArrayBtn"))
    return new TArrayAccessible(static_cast<TRilArrayBtn*>(object));
  return nullptr;
}

}  // namespace

// The static local runs its initializer once only, even when several constructors call this, so
// the factory is installed a single time.
void InstallAccessibleObjects() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

// Nothing to see or click, and nothing to say when a window opens: a notice
// stays hidden, and only its own event tells a screen reader a message has
// appeared.
static void KeepOutOfSight(QWidget* w) {
  // A 1×1 hidden widget at the origin that neither takes the mouse nor the focus.
  w->setGeometry(0, 0, 1, 1);
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setFocusPolicy(Qt::NoFocus);
  w->hide();
}

TNotice::TNotice(QWidget* parent) : QWidget(parent) {
  InstallAccessibleObjects();
  KeepOutOfSight(this);
}

// The text is stored before the event is sent, so a reader that asks for the name right after
// hears the new message.
void TNotice::Show(const QString& text) {
  text_ = text;
  // Its name is already the message when the reader asks.
  QAccessibleEvent event(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}

// The notices are children of the announcer and die with it. A single-shot timer with interval 0
// fires once control returns to the event loop, which is what gathers one step's sentences.
TAnnouncer::TAnnouncer(QWidget* parent) : QWidget(parent) {
  InstallAccessibleObjects();
  KeepOutOfSight(this);
  for (TNotice*& n : notices_) n = new TNotice(this);
  flush_.setSingleShot(true);
  flush_.setInterval(0);
  connect(&flush_, &QTimer::timeout, this, [this] { Flush(); });
}

// Trimmed first, so blank text says nothing. Restarting the zero-interval timer still speaks at
// the same return to the loop.
void TAnnouncer::Say(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return;
  // A sentence already in this step's message is not said twice.
  if (!pending_.contains(t)) pending_ << t;
  flush_.start();
}

// Clears the sentences and stops the timer, so the step ends in silence.
void TAnnouncer::Drop() {
  pending_.clear();
  flush_.stop();
}

// The timer is stopped first, so a direct call is not followed by a second, empty flush. Nothing
// pending means nothing is spoken.
void TAnnouncer::Flush() {
  flush_.stop();
  if (pending_.isEmpty()) return;
  QString message;
  for (const QString& part : pending_) {
    if (!message.isEmpty()) message += QLatin1Char(' ');
    message += part;
    // Sentences run on: each ends with a stop unless it ends in one of its own.
    const QChar last = part.back();
    if (last != QLatin1Char('.') && last != QLatin1Char('!') && last != QLatin1Char('?'))
      message += QLatin1Char('.');
  }
  pending_.clear();
  spoken_ = message;
  // The ring wraps: after the notice at index 7 the next message goes to index 0.
  notices_[next_]->Show(spoken_);
  next_ = (next_ + 1) % kNotices;
  // Called after spoken_ is set, so Spoken() already matches what the watcher receives.
  if (Watcher) Watcher(this, spoken_);
}

// Installs the factory before Qt can first ask this box for its interface.
TNamedComboBox::TNamedComboBox(QWidget* parent) : QComboBox(parent) {
  InstallAccessibleObjects();
}

TSpokenBox::TSpokenBox(QAccessible::Role role, QWidget* parent)
    : TPaintBox(parent), role_(role) {
  InstallAccessibleObjects();
}

// An unchanged text sends no event. A change is reported as a replacement of the whole old text,
// starting at 0.
void TSpokenBox::SetText(const QString& text) {
  if (text == text_) return;
  const QString old = text_;
  text_ = text;
  QAccessibleTextUpdateEvent event(this, 0, old, text_);
  QAccessible::updateAccessibility(&event);
}

// The selection event names the first cell of the row. With 3 columns, row 2 is child (2+1)*3 = 9,
// past the titles at 0 to 2. Nothing is sent without columns or a selection.
void TSpokenBox::RowSelected() {
  const int row = SelectedRow ? SelectedRow() : -1;
  if (Columns.isEmpty() || row < 0) return;
  const int cell = (row + 1) * int(Columns.size());
  QAccessibleEvent selection(this, QAccessible::Selection);
  selection.setChild(cell);
  QAccessible::updateAccessibility(&selection);
}

namespace {

// The one password box whose text events are held back now, and the update
// handler that was there before (none: Qt's own delivery).
QObject* secretBox = nullptr;
// The handler that was installed before the first hold, restored on the last release.
QAccessible::UpdateHandler handlerBefore = nullptr;
// Nested holds from focus and Clear, across all password boxes. The handler is installed only on
// the step from 0 to 1.
int holds = 0;

// The event types that can carry the typed characters.
bool CarriesText(QAccessible::Event type) {
  return type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
         type == QAccessible::TextUpdated || type == QAccessible::ValueChanged;
}

// Text events of the held box are dropped, and everything else is passed on. With no earlier
// handler, this one removes itself so that updateAccessibility uses Qt's own delivery instead of
// calling back here, then puts itself back.
void HoldBackSecretText(QAccessibleEvent* event) {
  if (event->object() == secretBox && CarriesText(event->type())) return;
  if (handlerBefore) {
    handlerBefore(event);
    return;
  }
  // Without a handler before this one, Qt delivers the event itself.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&HoldBackSecretText);
}

}  // namespace

// A child of the box, so it is destroyed with it; the filter watches the box's focus and hide
// events.
TSecretText::TSecretText(QLineEdit* box) : QObject(box), box_(box) {
  box->installEventFilter(this);
}

// A hold still taken for the focus is released, so the earlier update handler returns once the
// last hold ends.
TSecretText::~TSecretText() {
  if (focusHeld_) Hold(false);
}

// Only the first hold records the box and installs the handler. Only the last release restores the
// handler and forgets the box.
void TSecretText::Hold(bool on) {
  if (on) {
    if (holds++ == 0) {
      secretBox = box_;
      handlerBefore = QAccessible::installUpdateHandler(&HoldBackSecretText);
    }
  } else if (--holds == 0) {
    QAccessible::installUpdateHandler(handlerBefore);
    handlerBefore = nullptr;
    secretBox = nullptr;
  }
}

// Clear holds on its own, so the removal event is dropped even when the box lacks the focus. The
// counter makes this nest with a focus hold.
void TSecretText::Clear() {
  Hold(true);
  box_->clear();
  Hold(false);
}

// focusHeld_ pairs each hold with one release: a FocusIn while held, or a FocusOut or Hide while
// not, changes nothing. The event then continues to the box as usual.
bool TSecretText::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_) {
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut || event->type() == QEvent::Hide;
    if (in && !focusHeld_) {
      focusHeld_ = true;
      Hold(true);
    } else if (out && focusHeld_) {
      focusHeld_ = false;
      Hold(false);
    }
  }
  return QObject::eventFilter(watched, event);
}
