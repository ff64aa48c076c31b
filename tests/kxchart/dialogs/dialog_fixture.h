#pragma once

#include "tests/kxchart/graph/graph_fixture.h"
#include "tests/support/window_driver.h"
#include "user/paint.h"

namespace kxchart::test {

using support::ChooseItem;
using support::ReplaceText;
using user::GetDlgItem;
using user::GetDlgItemText;
using user::IDCANCEL;
using user::IDOK;

/// A graph of test data, and a user who acts in its dialogs.
class DialogFixture : public GraphFixture {
 protected:
  using Dialog = int32_t (*)(HWND, GraphDialogParams*);

  DialogFixture() { BGR_CREATETESTDATA(graph_); }

  /// Runs a dialog in which the user does `act` and then presses `button`.
  int32_t Run(Dialog dialog, int button, const support::DialogScript::Step& act = {}) {
    Expect(button, act);
    return dialog(nullptr, &params_);
  }

  /// The same for the dialog that pressing `opener` opens.
  void Open(HWND outer, int opener, int button, const support::DialogScript::Step& act = {}) {
    Expect(button, act);
    Press(outer, opener);
  }

  void Expect(int button, const support::DialogScript::Step& act = {}) {
    script_.Next([=](HWND dialog) {
      support::Settle();
      if (act) act(dialog);
      Press(dialog, button);
    });
  }

  static void Press(HWND dialog, int id) { support::Click(dialog, id); }
  static bool IsEnabled(HWND dialog, int id) {
    return user::IsWindowEnabled(GetDlgItem(dialog, id));
  }

  static Strings ItemsOf(HWND dialog, int id) {
    const HWND list = GetDlgItem(dialog, id);
    Strings items;
    for (int item = 0; item < user::GetItemCount(list); ++item) {
      items.push_back(user::GetItemText(list, item));
    }
    return items;
  }

  /// What a control shows now.
  static support::Canvas Look(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    const gdi::Owned shown(user::CaptureWindow(control));
    support::Canvas canvas(user::GetClientRect(control).Extent());
    gdi::DrawBitmap(canvas.dc(), canvas.Area(), shown.get(), canvas.Area());
    return canvas;
  }

  GraphDialogParams params_{.graph = graph_, .hostContext = this};
  support::DialogScript script_;
  support::MessageBoxLog messages_;
};

}  // namespace kxchart::test
