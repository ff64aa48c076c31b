#include "platform/korbex/kxgrid/grid_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <climits>

#include "platform/os/gdi/qt/bridge.h"
#include "user/common_dialogs.h"
#include "user/message_loop.h"

namespace kxgrid {
namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kCellPadding = 4;

int Pixels(int units) { return units * kPixelsPerInch / kUnitsPerInch; }

std::string ShownText(const Column& column, const Value& value) {
  const auto* number = std::get_if<double>(&value);
  if (number && *number >= 1 && *number <= static_cast<double>(column.valueNames.size())) {
    return std::string(column.valueNames[static_cast<size_t>(*number) - 1]);
  }
  return Formatted(value);
}

/// The events before which Qt must know of every change of the rows. Qt's own timers and queued
/// calls are not among them: it starts some of them whenever it is told of a change.
bool ShowsOrActsOnRows(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ToolTip:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return event.isInputEvent();
  }
}

}  // namespace

class GridView::Model final : public QAbstractTableModel {
 public:
  Model(std::shared_ptr<GridState> state, QObject* parent)
      : QAbstractTableModel(parent), state_(std::move(state)) {}

  // A table has its cells at the root alone: a cell has no rows or columns of its own.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(state_->rows.size() + untold_.count);
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(Columns().size());
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return gdi::qt::ToQString(Columns()[section].heading);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const std::optional<Value>* cell = CellAt(index);
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !cell || !*cell) return {};
    const QString text = gdi::qt::ToQString(ShownText(Columns()[index.column()], **cell));
    // A tool tip would be read as markup; it is for long messages, which cannot be scrolled in.
    if (role == Qt::DisplayRole) return text;
    return IsEditable(index) ? QVariant() : "<p>" + text.toHtmlEscaped() + "</p>";
  }

  bool IsEditable(const QModelIndex& index) const {
    return CellAt(index) && !Columns()[index.column()].displayOnly;
  }

  /// An empty entry unsets the cell. A text that was too long already can still be corrected.
  bool Store(const QModelIndex& index, const std::string& text) {
    std::optional<Value>* cell = CellAt(index);
    if (!cell) return true;
    const Column& column = Columns()[index.column()];
    if (text.empty()) {
      cell->reset();
      return true;
    }
    const size_t room = std::max(column.maxLength, *cell ? Formatted(**cell).size() : 0);
    std::optional<Value> value = Convert(text, column.type);
    if (!value || (column.maxLength > 0 && text.size() > room)) return false;
    *cell = std::move(value);
    return true;
  }

  // Qt is told of each change of the rows at its place, which is what keeps its current cell and
  // selection on their rows. Its row header takes time in proportion to the row count for each
  // removal, so a run of removals at one place, such as a repair makes from the first row, may be
  // told later as one, as long as Qt has not looked in between: until then Qt still has those
  // rows, empty, and the rows after them lie further down than in the grid.

  /// Qt's number of a row of the grid.
  int ShownRow(size_t row) const {
    return static_cast<int>(row < untold_.first ? row : row + untold_.count);
  }

  /// Whether a removal from that row of the grid lengthens the run that Qt has not been told of.
  bool Joins(size_t first) const { return untold_.count == 0 || first == untold_.first; }

  /// Whether rows inserted at that row of the grid come after that run.
  bool Follows(size_t first) const { return untold_.count == 0 || first >= untold_.first; }

  /// The grid is about to remove its rows [first, first + count); Joins(first) holds.
  void Untold(size_t first, size_t count) { untold_ = {first, untold_.count + count}; }

  /// Tells Qt of the run; false when there is none.
  bool TellRemovals() {
    if (untold_.count == 0) return false;
    const int first = static_cast<int>(untold_.first);
    beginRemoveRows({}, first, first + static_cast<int>(untold_.count) - 1);
    untold_ = {};
    endRemoveRows();
    return true;
  }

  /// The grid is about to insert its rows [first, first + count); Follows(first) holds.
  void BeginInsert(size_t first, size_t count) {
    const int shown = ShownRow(first);
    beginInsertRows({}, shown, shown + static_cast<int>(count) - 1);
    inserting_ = true;
  }

  /// False when no insertion was begun.
  bool EndInsert() {
    if (!std::exchange(inserting_, false)) return false;
    endInsertRows();
    return true;
  }

 private:
  struct Run {
    size_t first = 0;
    size_t count = 0;
  };

  const std::vector<Column>& Columns() const { return state_->definition.columns; }

  /// The grid's row for a row of Qt's; nothing for one that the grid no longer has.
  std::optional<size_t> GridRow(int shown) const {
    const auto row = static_cast<size_t>(shown);
    if (row < untold_.first) return row;
    if (row < untold_.first + untold_.count) return std::nullopt;
    return row - untold_.count;
  }

  std::optional<Value>* CellAt(const QModelIndex& index) const {
    const std::optional<size_t> row = index.isValid() ? GridRow(index.row()) : std::nullopt;
    if (!row || *row >= state_->rows.size()) return nullptr;
    return &state_->rows[*row][static_cast<size_t>(index.column())];
  }

  std::shared_ptr<GridState> state_;
  Run untold_;
  bool inserting_ = false;
};

GridView::GridView(HWND window, std::shared_ptr<GridState> state)
    : window_(window),
      state_(std::move(state)),
      // Taken as a child only once it is there, since events reach the view from then on.
      model_(new Model(state_, nullptr)),
      editor_(new QLineEdit(viewport())) {
  model_->setParent(this);
  state_->display = this;
  editor_->hide();
  editor_->setFrame(false);
  editor_->setMaxLength(INT_MAX);
  editor_->setFocusPolicy(Qt::ClickFocus);
  editor_->installEventFilter(this);
  editor_->setPalette(
      QPalette(Qt::black, Qt::white, Qt::white, Qt::gray, Qt::gray, Qt::black, Qt::white));

  setModel(model_);
  setEditTriggers(NoEditTriggers);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setHorizontalScrollMode(ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
  DefinitionChanged();
}

GridView::~GridView() { state_->display = nullptr; }

void GridView::DefinitionChanged() {
  const Definition& definition = state_->definition;
  QPalette colors = palette();
  colors.setColor(QPalette::Base, gdi::qt::ToColor(definition.background));
  colors.setColor(QPalette::Text, Qt::black);
  setPalette(colors);
  setSelectionMode(definition.mouseSelects ? ExtendedSelection : NoSelection);
  horizontalHeader()->setSectionsMovable(definition.columnsMove);
  verticalHeader()->setDefaultSectionSize(
      std::max(Pixels(definition.rowHeight), fontMetrics().height() + kCellPadding));
  for (int index = 0; const Column& column : definition.columns) {
    setColumnWidth(index++, Pixels(column.width));
  }
  if (AcceptText()) OpenEditor();
}

void GridView::InsertingRows(size_t first, size_t count) {
  if (!model_->Follows(first)) TellRemovals();
  model_->BeginInsert(first, count);
}

/// What was typed and not accepted in a row that goes is lost with it; elsewhere it stays. The edit
/// field stays where it is until Qt moves the current cell off the row.
void GridView::RemovingRows(size_t first, size_t count) {
  if (!model_->Joins(first)) TellRemovals();
  const int shown = model_->ShownRow(first);
  if (edited_.isValid() && edited_.row() >= shown && std::cmp_less(edited_.row() - shown, count)) {
    edited_ = QPersistentModelIndex();
    editor_->setModified(false);
  }
  model_->Untold(first, count);
}

/// Removals wait while the grid cannot be seen, until it is shown or the user reaches it.
void GridView::RowsChanged() {
  if (model_->EndInsert()) {
    RowsShown();
  } else if (!viewport()->visibleRegion().isEmpty()) {
    TellRemovals();
  }
}

void GridView::TellRemovals() {
  if (model_->TellRemovals()) RowsShown();
}

void GridView::RowsShown() {
  if (edited_.isValid()) {
    editor_->setGeometry(visualRect(edited_));
  } else {
    OpenEditor();
  }
  viewport()->update();
}

void GridView::RowChanged(size_t row) {
  if (model_->ShownRow(row) == edited_.row() && !editor_->isModified()) OpenEditor();
  viewport()->update();
}

bool GridView::AcceptText() {
  if (!edited_.isValid() || !editor_->isModified()) return true;
  if (!model_->Store(edited_, gdi::qt::FromQString(editor_->text()))) {
    user::MessageBeep();
    return false;
  }
  editor_->setModified(false);
  return true;
}

void GridView::OpenEditor() {
  const QModelIndex cell = currentIndex();
  const bool focused = hasFocus() || editor_->hasFocus();
  if (!model_->IsEditable(cell)) {
    edited_ = QPersistentModelIndex();
    if (focused) setFocus();
    editor_->hide();
    return;
  }
  edited_ = cell;
  editor_->setText(cell.data().toString());
  editor_->selectAll();
  editor_->setGeometry(visualRect(cell));
  editor_->show();
  if (focused) editor_->setFocus();
}

bool GridView::event(QEvent* event) {
  if (ShowsOrActsOnRows(*event)) TellRemovals();
  return QTableView::event(event);
}

bool GridView::viewportEvent(QEvent* event) {
  if (ShowsOrActsOnRows(*event)) TellRemovals();
  return QTableView::viewportEvent(event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_) return QTableView::eventFilter(watched, event);
  if (ShowsOrActsOnRows(*event)) TellRemovals();
  if (event->type() == QEvent::FocusOut) AcceptText();
  return event->type() == QEvent::KeyPress && HandleEditorKey(*static_cast<QKeyEvent*>(event));
}

bool GridView::HandleEditorKey(const QKeyEvent& event) {
  const bool backwards =
      event.key() == Qt::Key_Tab && event.modifiers().testFlag(Qt::ShiftModifier);
  switch (backwards ? Qt::Key_Backtab : event.key()) {
    case Qt::Key_Tab: MoveTo(NextEditableCell(1), GridNotification::TabPastEnd); return true;
    case Qt::Key_Backtab:
      MoveTo(NextEditableCell(-1), GridNotification::TabBeforeStart);
      return true;
    case Qt::Key_Down:
      MoveTo(model_->index(edited_.row() + 1, edited_.column()), GridNotification::DownPastEnd);
      return true;
    case Qt::Key_Up:
      MoveTo(model_->index(edited_.row() - 1, edited_.column()), GridNotification::UpBeforeStart);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: return !AcceptText();
    case Qt::Key_Escape:
      if (!editor_->isModified()) return false;
      OpenEditor();
      return true;
    default: return false;
  }
}

/// Goes along the rows from the current cell, or from before the first.
QModelIndex GridView::NextEditableCell(int direction) const {
  const int64_t columns = model_->columnCount({});
  const int64_t cells = columns * model_->rowCount({});
  const QModelIndex from = currentIndex();
  const int64_t start = from.isValid() ? from.row() * columns + from.column() : -1;
  for (int64_t at = start + direction; at >= 0 && at < cells; at += direction) {
    const QModelIndex cell =
        model_->index(static_cast<int>(at / columns), static_cast<int>(at % columns));
    if (model_->IsEditable(cell)) return cell;
  }
  return {};
}

void GridView::MoveTo(const QModelIndex& cell, GridNotification whenOutside) {
  if (!AcceptText()) return;
  if (model_->IsEditable(cell)) {
    setCurrentIndex(cell);
  } else {
    user::NotifyParent(window_, static_cast<uint16_t>(whenOutside));
  }
}

void GridView::focusInEvent(QFocusEvent* event) {
  if (!currentIndex().isValid()) setCurrentIndex(NextEditableCell(1));
  QTableView::focusInEvent(event);
  if (!edited_.isValid()) OpenEditor();
  if (edited_.isValid()) editor_->setFocus();
}

void GridView::mousePressEvent(QMouseEvent* event) {
  if (!AcceptText()) return;
  QTableView::mousePressEvent(event);
  if (!edited_.isValid()) OpenEditor();
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  return AcceptText() ? QTableView::moveCursor(action, modifiers) : currentIndex();
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (AcceptText()) OpenEditor();
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  if (edited_.isValid()) editor_->setGeometry(visualRect(edited_));
}

}  // namespace kxgrid
