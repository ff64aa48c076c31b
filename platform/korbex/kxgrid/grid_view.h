#pragma once

#include <QLineEdit>
#include <QTableView>
#include <memory>

#include "kxgrid/grid.h"
#include "platform/korbex/kxgrid/grid_state.h"

namespace kxgrid {

/// The widget of a grid that has a look.
///
/// One edit field lies over the current cell. Qt's own editors will not do: they close, and lose
/// what was typed, when it is refused.
class GridView final : public QTableView, public GridDisplay {
 public:
  GridView(HWND window, std::shared_ptr<GridState> state);
  ~GridView() override;

  void DefinitionChanged() override;
  void InsertingRows(size_t first, size_t count) override;
  void RemovingRows(size_t first, size_t count) override;
  void RowsChanged() override;
  void RowChanged(size_t row) override;
  bool AcceptText() override;

 private:
  class Model;

  // An event that shows the rows or acts on them first tells Qt of the removals that wait.
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;

  void TellRemovals();
  void RowsShown();
  void OpenEditor();
  bool HandleEditorKey(const QKeyEvent& event);
  QModelIndex NextEditableCell(int direction) const;
  void MoveTo(const QModelIndex& cell, GridNotification whenOutside);

  HWND window_;
  std::shared_ptr<GridState> state_;
  Model* model_;
  QLineEdit* editor_;
  QPersistentModelIndex edited_;  ///< Not valid while the edit field is hidden.
};

}  // namespace kxgrid
