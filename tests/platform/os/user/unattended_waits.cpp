// Runs, one after the other, the waits for a person that its arguments name, and prints on standard
// output what each answered: "message 1", "file none", "dialog -7". A dialog that no display shows
// is ended by the seam with 42, unless the layer ended it first; a message loop meets a quit
// message with 42 at once, unless the layer ended it first.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "ole/data_source.h"
#include "ole/drag_drop.h"
#include "user/common_dialogs.h"
#include "user/controls.h"
#include "user/dialog.h"
#include "user/message_loop.h"
#include "user/window.h"

namespace {

using namespace user;
using namespace user::control;

constexpr int kCancelled = -7;
constexpr int kAnsweredBySeam = 42;

constexpr DialogControl kRows[] = {
    DefaultButton(IDOK, "OK", {5, 5, 40, 14}),
    Button(IDCANCEL, "Cancel", {50, 5, 40, 14}),
};
constexpr DialogTemplate kSettings{"Settings", {10, 10, 95, 25}, kRows};

LRESULT CancellableProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && wParam == IDCANCEL) EndDialog(dialog, kCancelled);
  return message == WM_INITDIALOG || message == WM_COMMAND;
}

/// Takes no command at all.
LRESULT StubbornProc(HWND, unsigned message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG || message == WM_COMMAND;
}

std::string Shown(const auto& answer) { return answer ? "chosen" : "none"; }

/// Goes on for as long as the mouse is not let go.
class HeldDrag final : public ole::Object<ole::IDropSource> {
 public:
  ole::HRESULT QueryContinueDrag(bool, uint32_t) override { return ole::S_OK; }
  ole::HRESULT GiveFeedback(uint32_t) override { return ole::DRAGDROP_S_USEDEFAULTCURSORS; }
};

std::string Drag() {
  const auto data = ole::New<ole::RenderedData>();
  const auto source = ole::New<HeldDrag>();
  uint32_t effect = ole::DROPEFFECT_COPY;
  const ole::HRESULT outcome = ole::DoDragDrop(*data, *source, ole::DROPEFFECT_COPY, effect);
  return outcome == ole::DRAGDROP_S_CANCEL && effect == ole::DROPEFFECT_NONE ? "cancelled"
                                                                             : "other";
}

std::string Loop() {
  const HWND window = CreateWindow({kStaticClass, "Main", WS_VISIBLE});
  PostQuitMessage(kAnsweredBySeam);
  const int status = RunMessageLoop();
  PumpMessages();  // takes a quit message that the loop left
  DestroyWindow(window);
  return std::to_string(status);
}

const std::map<std::string_view, std::function<std::string()>> kWaits = {
    {"message", [] { return std::to_string(MessageBox(nullptr, "Saved.", "Letters")); }},
    {"question",
     [] {
       return std::to_string(MessageBox(nullptr, "Replace\r\n  the\tfile?\n\n", "", MB_YESNO));
     }},
    {"file", [] { return Shown(ChooseFile({.purpose = FilePurpose::Save})); }},
    {"font", [] { return Shown(ChooseFont(nullptr, {})); }},
    {"print", [] { return Shown(ChoosePrintJob(nullptr)); }},
    {"setup",
     [] {
       SetUpPrinter(nullptr);
       return std::string("done");
     }},
    {"preview",
     [] {
       bool printed = false;
       PreviewPrint(nullptr, [&](const PrintJob&) { printed = true; });
       return std::string(printed ? "printed" : "done");
     }},
    {"dialog", [] { return std::to_string(DialogBoxParam(kSettings, nullptr, CancellableProc)); }},
    {"stubborn", [] { return std::to_string(DialogBoxParam(kSettings, nullptr, StubbornProc)); }},
    {"drag", Drag},
    {"loop", Loop},
};

}  // namespace

int main(int argc, char** argv) {
  const auto answerBySeam =
      modalDialogSeam.Override([](HWND dialog) { EndDialog(dialog, kAnsweredBySeam); });
  for (const std::string_view name : std::span(argv, argc).subspan(1)) {
    const auto wait = kWaits.find(name);
    if (wait == kWaits.end()) return EXIT_FAILURE;
    std::printf("%s %s\n", wait->first.data(), wait->second().c_str());
    std::fflush(stdout);
  }
  return EXIT_SUCCESS;
}
