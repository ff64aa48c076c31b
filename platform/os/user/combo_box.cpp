/*
 * Implements the combo box window class with one peer for boxes that drop down and another for the
 * simple kind, whose list stays open below its field. MakeComboBox chooses by the kind bits of the
 * style. Both peers build on the item lists of the list box code and turn Qt signals into CBN
 * notifications for the user's actions. In a drop-down box the parent window may draw the items:
 * it is asked once for their height and then, at each paint, for their pixels. For both peers an
 * item counts as selected only while the box shows its text.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/control_classes.h"
#include "platform/os/user/list_box.h"
#include "user/message_loop.h"

namespace user {
namespace {

using gdi::qt::FromQString;
using gdi::qt::ToQString;

constexpr uint32_t kComboKindMask = 0x0003;
constexpr int kDefaultItemHeight = 16;

/// Has the control's parent draw an item, and shows the result in `area`.
void DrawByOwner(HWND control, int item, bool selected, QPainter& painter, const QRect& area,
                 const QWidget& widget) {
  if (area.isEmpty()) return;
  const QPalette& palette = widget.palette();
  const QColor background = palette.color(selected ? QPalette::Highlight : QPalette::Base);
  const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  // The parent draws into an image whose origin is the item's own corner. An item at y = 48 of the
  // list is thus drawn at y = 0 and copied into place afterwards.
  const auto image = std::make_shared<QImage>(area.size(), QImage::Format_RGB32);
  image->fill(background);
  {
    // The font is declared before the DC and so outlives it; it must not be deleted while selected
    // there.
    const gdi::Owned font(gdi::CreateFontIndirect(gdi::qt::ToLogFont(widget.font())));
    const gdi::Owned dc(gdi::qt::CreateImageDC(image, {}));
    gdi::SelectObject(dc.get(), font.get());
    // The colours already match the selection, so a parent that only writes text gets the right
    // look.
    gdi::SetTextColor(dc.get(), gdi::qt::FromColor(text));
    gdi::SetBkColor(dc.get(), gdi::qt::FromColor(background));
    const DRAWITEMSTRUCT request{.controlId = GetDlgCtrlID(control),
                                 .control = control,
                                 .item = item,
                                 .itemData = GetItemData(control, item).value_or(0),
                                 .selected = selected,
                                 .disabled = !widget.isEnabled(),
                                 .dc = dc.get(),
                                 .area = gdi::qt::FromRect(image->rect())};
    SendMessage(GetParent(control), WM_DRAWITEM, static_cast<WPARAM>(request.controlId),
                ToParam(&request));
  }
  painter.drawImage(area.topLeft(), *image);
}

class OwnerDelegate : public QStyledItemDelegate {
 public:
  OwnerDelegate(HWND control, QWidget* combo)
      : QStyledItemDelegate(combo), control_(control), combo_(combo) {
    // The parent changes the height in this request; if it does not answer, the default of 16
    // stays.
    MEASUREITEMSTRUCT request{GetDlgCtrlID(control), kDefaultItemHeight};
    SendMessage(GetParent(control), WM_MEASUREITEM, static_cast<WPARAM>(request.controlId),
                ToParam(&request));
    // An answer of zero or less still gives rows of one pixel.
    itemHeight_ = std::max(1, request.itemHeight);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    DrawByOwner(control_, index.row(), option.state.testFlag(QStyle::State_Selected), *painter,
                option.rect, *combo_);
  }

  QSize sizeHint(const QStyleOptionViewItem& /*option*/,
                 const QModelIndex& /*index*/) const override {
    // The width of 1 keeps owner-drawn items from widening the list in showPopup; only the height
    // matters.
    return {1, itemHeight_};
  }

 private:
  HWND control_;
  const QWidget* combo_;
  int itemHeight_;
};

/// Drops the list below the box, where some styles would lay it over the box and what is above.
class DropDownStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
  }
};

class ComboWidget : public QComboBox {
 public:
  // setStyle does not take ownership, so all boxes can share one style object that lasts.
  ComboWidget() { setStyle(&Lasting<DropDownStyle>()); }

  // Null unless the parent draws the closed box too, which DropDownPeer arranges for boxes without
  // an edit field.
  HWND ownerDrawnFace = nullptr;

  void showPopup() override {
    // Makes the list as wide as its widest item, even if the box is narrower.
    view()->setMinimumWidth(view()->sizeHintForColumn(0));
    QComboBox::showPopup();
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Without a selection only the empty box is drawn, and the parent is not asked for an item
    // that does not exist.
    if (currentIndex() == kNoItem) return;
    const QRect face =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (ownerDrawnFace != nullptr) {
      DrawByOwner(ownerDrawnFace, currentIndex(), false, painter, face.adjusted(1, 1, -1, -1),
                  *this);
      return;
    }
    // Long items, such as addresses, differ at their ends.
    option.currentText =
        fontMetrics().elidedText(option.currentText, Qt::ElideMiddle, face.width() - 2);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }

  // The wheel belongs to the page around the box until the user has gone to it.
  void wheelEvent(QWheelEvent* event) override {
    if (hasFocus()) {
      QComboBox::wheelEvent(event);
    } else {
      event->ignore();
    }
  }
};

class DropDownPeer : public PeerOf<ComboWidget, ItemList> {
 public:
  DropDownPeer(HWND window, uint32_t style) : PeerOf(window) {
    if ((style & CBS_SORT) != 0) KeepSorted();
    native()->setModel(model());
    native()->setFocusPolicy((style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
    // Qt emits activated only for a choice of the user, so a selection set by the program sends no
    // CBN_SELCHANGE.
    QObject::connect(native(), &QComboBox::activated, [this] { Notify(CBN_SELCHANGE); });
    // Must come before the test of isEditable below, which decides who draws the face.
    if ((style & kComboKindMask) == CBS_DROPDOWN) MakeEditable();
    if ((style & CBS_OWNERDRAWFIXED) != 0) {
      native()->setItemDelegate(new OwnerDelegate(window, native()));
      // An editable box shows its text in a line edit, so the parent draws only the rows of its
      // list.
      if (!native()->isEditable()) native()->ownerDrawnFace = window;
    }
  }

  std::optional<std::string> ReadText() const override {
    if (native()->isEditable()) return FromQString(native()->currentText());
    const Item* item = At(native()->currentIndex());
    return item != nullptr ? item->text : std::string();
  }

  // Has an effect only on an editable box, as Qt ignores the call on others.
  void ShowText(std::string_view text) override { native()->setEditText(ToQString(text)); }

  void Place(const QRect& rect) override {
    // The box takes no more height than it needs: 120 given and 24 wanted make 24.
    const int height = std::min(rect.height(), native()->sizeHint().height());
    native()->setGeometry(rect.x(), rect.y(), rect.width(), height);
  }

  std::vector<int> Selection() const override {
    const Item* item = At(native()->currentIndex());
    // Typed text can differ from the current item. With "Arial" current and "Ari" in the field,
    // nothing counts as selected.
    if (item == nullptr || item->text != ReadText()) return {};
    return {native()->currentIndex()};
  }

 private:
  void MakeEditable() {
    native()->setEditable(true);
    // Return must not add the typed text to the list, and without a completer Qt does not finish
    // what the user types.
    native()->setInsertPolicy(QComboBox::NoInsert);
    native()->setCompleter(nullptr);
    QObject::connect(native()->lineEdit(), &QLineEdit::textEdited,
                     [this] { Notify(CBN_EDITCHANGE); });
  }

  void ShowSelection(int index) override {
    native()->setCurrentIndex(index);
    // itemText is empty for kNoItem, so taking the selection away clears the field too.
    native()->setEditText(native()->itemText(index));
  }

  void ChangeRows(const std::function<void()>& change) override {
    // Qt may select a row by itself when the first rows arrive, and may replace the text in the
    // field. Both are noted before the change and put back after it.
    const bool hadSelection = native()->currentIndex() != kNoItem;
    const QString typed = native()->currentText();
    change();
    if (!hadSelection) native()->setCurrentIndex(kNoItem);
    native()->setEditText(typed);
  }
};

/// The field of a simple combo box, whose up and down keys move through the list below it.
class SteppingField : public QLineEdit {
 public:
  explicit SteppingField(QListView* list) : QLineEdit(list->parentWidget()), list_(list) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
      QLineEdit::keyPressEvent(event);
      return;
    }
    // Without a current item row() is -1, so the down key goes to row 0, while the up key gives
    // -2, which is no valid index and is ignored. The same check stops the keys at both ends of
    // the list.
    const int row = list_->currentIndex().row() + (key == Qt::Key_Up ? -1 : 1);
    const QModelIndex next = list_->model()->index(row, 0);
    if (next.isValid()) list_->setCurrentIndex(next);
  }

 private:
  QListView* list_;
};

class SimpleComboPeer : public OpenList {
 public:
  SimpleComboPeer(HWND window, uint32_t style, QWidget* box)
      : OpenList(window, box, new QListView(box)), field_(new SteppingField(view())) {
    if ((style & CBS_SORT) != 0) KeepSorted();
    // Focus given to the box goes to its field. The list takes none, and a press on it sends the
    // focus to the field, so that the keys work there.
    box->setFocusProxy(field_);
    view()->setFocusPolicy(Qt::NoFocus);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(view(), &QListView::pressed, [this] { field_->setFocus(); });
    QObject::connect(field_, &QLineEdit::textEdited, [this] { Notify(CBN_EDITCHANGE); });
  }

  std::optional<std::string> ReadText() const override { return FromQString(field_->text()); }

  void ShowText(std::string_view text) override {
    field_->setText(ToQString(text));
    // Shows the beginning of a text that is too long for the field, where setText would leave the
    // cursor at the end.
    field_->setCursorPosition(0);
  }

  void Place(const QRect& rect) override {
    const int fieldHeight = field_->sizeHint().height();
    widget()->setGeometry(rect);
    field_->setGeometry(0, 0, rect.width(), fieldHeight);
    // The list gets what the field leaves: with a height of 100 and a field of 22, it starts at 22
    // and is 78 high.
    view()->setGeometry(0, fieldHeight, rect.width(), rect.height() - fieldHeight);
  }

  std::vector<int> Selection() const override {
    std::vector<int> rows = OpenList::Selection();
    // Drops a row whose text the user has since typed over.
    std::erase_if(rows, [this](int row) { return At(row)->text != ReadText(); });
    return rows;
  }

 private:
  void ShowSelection(int index) override {
    OpenList::ShowSelection(index);
    ShowText(index != kNoItem ? At(index)->text : std::string());
  }

  void OnSelectionChanged() override {
    // Asks the base class, because this class's own Selection compares with the field, which still
    // holds the old text and would hide the new row.
    const std::vector<int> rows = OpenList::Selection();
    if (rows.empty() || At(rows.front()) == nullptr) return;
    // The field is filled before the notification, so that a parent that reads the text in answer
    // finds the new one.
    ShowText(At(rows.front())->text);
    Notify(CBN_SELCHANGE);
  }

  QLineEdit* field_;
};

std::unique_ptr<Peer> MakeComboBox(HWND window, const WindowSpec& spec) {
  if ((spec.style & kComboKindMask) == CBS_SIMPLE) {
    return std::make_unique<SimpleComboPeer>(window, spec.style, new QWidget);
  }
  // Every other kind comes here, and DropDownPeer makes the box editable only for CBS_DROPDOWN.
  return std::make_unique<DropDownPeer>(window, spec.style);
}

}  // namespace

ClassRecord ComboBoxClass() { return {std::string(kComboBoxClass), DefWindowProc, MakeComboBox}; }

}  // namespace user
