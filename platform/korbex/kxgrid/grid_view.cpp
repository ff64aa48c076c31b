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

}  // namespace

class GridView::Model final : public QAbstractTableModel {
 public:
  Model(std::shared_ptr<GridState> state, QObject* parent)
      : QAbstractTableModel(parent), state_(std::move(state)) {}

  // A table has its cells at the root alone: a cell has no rows or columns of its own.
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(state_->rows.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(Columns().size());
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return gdi::qt::ToQString(Columns()[section].heading);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !Exists(index)) return {};
    const std::optional<Value>& cell = state_->rows[index.row()][index.column()];
    if (!cell) return {};
    const QString text = gdi::qt::ToQString(ShownText(Columns()[index.column()], *cell));
    // A tool tip would be read as markup; it is for long messages, which cannot be scrolled in.
    if (role == Qt::DisplayRole) return text;
    return IsEditable(index) ? QVariant() : "<p>" + text.toHtmlEscaped() + "</p>";
  }

  bool IsEditable(const QModelIndex& index) const {
    return Exists(index) && !Columns()[index.column()].displayOnly;
  }

  /// An empty entry unsets the cell. A text that was too long already can still be corrected.
  bool Store(const QModelIndex& index, const std::string& text) {
    const Column& column = Columns()[index.column()];
    std::optional<Value>& cell = state_->rows[index.row()][index.column()];
    if (text.empty()) {
      cell.reset();
      return true;
    }
    const size_t room = std::max(column.maxLength, cell ? Formatted(*cell).size() : 0);
    std::optional<Value> value = Convert(text, column.type);
    if (!value || (column.maxLength > 0 && text.size() > room)) return false;
    cell = std::move(value);
    return true;
  }

  // Qt is told of each change of the rows before it is made and once it is made, which is what
  // keeps its current cell and selection on their rows. Its row header takes time in proportion to
  // the row count for each removal; telling it later in one piece would lose the places.

  void BeginInsert(size_t first, size_t count) {
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count) - 1);
    changing_ = Change::Insert;
  }

  void BeginRemove(size_t first, size_t count) {
    beginRemoveRows({}, static_cast<int>(first), static_cast<int>(first + count) - 1);
    changing_ = Change::Remove;
  }

  void End() {
    if (std::exchange(changing_, Change::None) == Change::Insert) {
      endInsertRows();
    } else {
      endRemoveRows();
    }
  }

 private:
  const std::vector<Column>& Columns() const { return state_->definition.columns; }
  bool Exists(const QModelIndex& index) const {
    return index.isValid() && index.row() < std::ssize(state_->rows);
  }

  enum class Change { None, Insert, Remove };

  std::shared_ptr<GridState> state_;
  Change changing_ = Change::None;
};

GridView::GridView(HWND window, std::shared_ptr<GridState> state)
    : window_(window),
      state_(std::move(state)),
      model_(new Model(state_, this)),
      editor_(new QLineEdit(viewport())) {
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

void GridView::InsertingRows(size_t first, size_t count) { model_->BeginInsert(first, count); }

/// What was typed and not accepted in a row that goes is lost with it; elsewhere it stays. The edit
/// field stays where it is until Qt moves the current cell off the row.
void GridView::RemovingRows(size_t first, size_t count) {
  if (edited_.isValid() && std::cmp_greater_equal(edited_.row(), first) &&
      std::cmp_less(edited_.row(), first + count)) {
    edited_ = QPersistentModelIndex();
    editor_->setModified(false);
  }
  model_->BeginRemove(first, count);
}

void GridView::RowsChanged() {
  model_->End();
  if (edited_.isValid()) {
    editor_->setGeometry(visualRect(edited_));
  } else {
    OpenEditor();
  }
  viewport()->update();
}

void GridView::RowChanged(size_t row) {
  if (std::cmp_equal(row, edited_.row()) && !editor_->isModified()) OpenEditor();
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

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != editor_) return QTableView::eventFilter(watched, event);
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
  const int64_t cells = columns * std::ssize(state_->rows);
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
