/*
 * Implements the edit control on two Qt widgets, one for a single line and one for several. Their
 * shared base keeps the last accepted text: a user's change either replaces it and notifies the
 * parent, or is undone by showing it again. Text set by the program skips the limit and clears the
 * modified flag. Text has Qt's line ends inside the peers and is converted on its way in and out.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <limits>

#include "kernel/scope.h"
#include "platform/os/user/control_classes.h"
#include "platform/os/user/line_ends.h"
#include "user/controls.h"
#include "user/message_loop.h"

namespace user {
namespace {

/// What single-line and multi-line edits share: the modified flag, the limit and notification.
class EditPeer : public Peer {
 public:
  using Peer::Peer;

  std::optional<std::string> ReadText() const override { return FromQtLines(Contents()); }

  void ShowText(std::string_view text) override {
    accepted_ = ToQtLines(text);
    modified = false;
    ShowAccepted(0);
  }

  virtual void Type(const QString& characters) = 0;
  virtual void SelectAll() = 0;
  virtual QString Selection() const = 0;

  // Counted in QString units, with a line break as one; 0 means no limit.
  int limit = 0;
  bool modified = false;

 protected:
  virtual QString Contents() const = 0;
  virtual void Replace(const QString& contents, int caret) = 0;

  // Takes or refuses a change as a whole, never cutting it to fit. With limit 5 and "abcd"
  // accepted, pasting "xyz" at 2 gives 7 characters, caret 5 and growth 3, so "abcd" returns with
  // the caret at 5 - 3 = 2.
  void OnChanged(int caret) {
    if (settingText_) return;
    const QString contents = Contents();
    const auto growth = static_cast<int>(contents.size() - accepted_.size());
    // Growth is tested too because the program may have set a text longer than the limit, which
    // the user must still be able to shorten.
    if (limit > 0 && contents.size() > limit && growth > 0) {
      ShowAccepted(caret - growth);
      return;
    }
    accepted_ = contents;
    modified = true;
    // Comes last, so that a parent that reads or replaces the text in its handler meets the
    // finished state.
    NotifyParent(window(), EN_UPDATE);
  }

 private:
  void ShowAccepted(int caret) {
    // QPlainTextEdit reports setPlainText() as a change; without the flag, OnChanged would take it
    // for the user's and set `modified`.
    const kernel::ScopedValue guard(settingText_, true);
    Replace(accepted_, caret);
  }

  QString accepted_;
  bool settingText_ = false;
};

class LineEditPeer : public PeerOf<QLineEdit, EditPeer> {
 public:
  LineEditPeer(HWND window, uint32_t style) : PeerOf(window) {
    // QLineEdit by itself cuts text at 32767 characters, even text from the program; the limit is
    // left to OnChanged.
    native()->setMaxLength(std::numeric_limits<int>::max());
    native()->setReadOnly((style & ES_READONLY) != 0);
    QObject::connect(native(), &QLineEdit::textEdited,
                     [this] { OnChanged(native()->cursorPosition()); });
  }

  void Type(const QString& characters) override {
    // Qt's read-only mode stops the user but not insert(), so it is tested here.
    if (!native()->isReadOnly()) native()->insert(characters);
  }
  void SelectAll() override { native()->selectAll(); }
  QString Selection() const override { return native()->selectedText(); }

 private:
  QString Contents() const override { return native()->text(); }

  void Replace(const QString& contents, int caret) override {
    native()->setText(contents);
    native()->setCursorPosition(caret);
  }
};

class TextEditPeer : public PeerOf<QPlainTextEdit, EditPeer> {
 public:
  TextEditPeer(HWND window, uint32_t style) : PeerOf(window) {
    native()->setReadOnly((style & ES_READONLY) != 0);
    // Otherwise Tab would insert a tab and keep the focus in the field.
    native()->setTabChangesFocus(true);
    QObject::connect(native(), &QPlainTextEdit::textChanged,
                     [this] { OnChanged(native()->textCursor().position()); });
  }

  void Type(const QString& characters) override {
    if (!native()->isReadOnly()) native()->insertPlainText(characters);
  }
  void SelectAll() override { native()->selectAll(); }

  QString Selection() const override {
    // Qt separates the lines of a selection with U+2029, not '\n'.
    return native()->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n');
  }

 private:
  QString Contents() const override { return native()->toPlainText(); }

  void Replace(const QString& contents, int caret) override {
    native()->setPlainText(contents);
    QTextCursor cursor = native()->textCursor();
    cursor.setPosition(caret);
    // textCursor() returns a copy, so the moved cursor has to be put back.
    native()->setTextCursor(cursor);
  }
};

LRESULT EditProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      if (auto* edit = FindPeer<EditPeer>(window); edit != nullptr && wParam >= ' ') {
        edit->Type(gdi::qt::ToQString(std::string(1, static_cast<char>(wParam))));
      }
      return 0;
    // OnChanged is silent while the program's text is shown, so the parent is told here.
    case WM_SETTEXT: return NotifyParent(window, EN_UPDATE);
    case WM_KILLFOCUS: return NotifyParent(window, EN_KILLFOCUS);
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

std::unique_ptr<Peer> MakeEdit(HWND window, const WindowSpec& spec) {
  if ((spec.style & ES_MULTILINE) != 0) return std::make_unique<TextEditPeer>(window, spec.style);
  return std::make_unique<LineEditPeer>(window, spec.style);
}

}  // namespace

ClassRecord EditClass() { return {std::string(kEditClass), EditProc, MakeEdit}; }

void LimitText(HWND edit, int maxLength) {
  // Text already in the edit stays, even if longer; the limit counts from the next change.
  if (auto* peer = FindPeer<EditPeer>(edit)) peer->limit = maxLength;
}

bool IsModified(HWND edit) {
  const auto* peer = FindPeer<EditPeer>(edit);
  return peer != nullptr && peer->modified;
}

void ClearModified(HWND edit) {
  if (auto* peer = FindPeer<EditPeer>(edit)) peer->modified = false;
}

void SelectAllText(HWND edit) {
  if (auto* peer = FindPeer<EditPeer>(edit)) peer->SelectAll();
}

std::string GetSelectedText(HWND edit) {
  const auto* peer = FindPeer<EditPeer>(edit);
  return peer != nullptr ? FromQtLines(peer->Selection()) : std::string();
}

}  // namespace user
