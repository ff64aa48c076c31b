#include "kxgfp040/formats.h"

#include <span>
#include <string>
#include <string_view>

#include "kernel/ascii.h"
#include "kernel/format.h"
#include "kernel/guarded.h"
#include "kxcore/date_time.h"
#include "kxcore/display_format.h"
#include "kxcore/pool.h"
#include "user/common_dialogs.h"
#include "user/dialog.h"

namespace kxgfp040 {
namespace {

using namespace user;

// A format comes before those that begin with it, because callers select by prefix.
constexpr std::string_view kStringFormats[] = {"[General]", "(@)", "[Blue]@", "[Red]@"};
constexpr std::string_view kNumberFormats[] = {
    "[General]", "0",  "0.0",  "0.00",  "#,##0",    "#,##0.00",           "$#,##0",
    "$#,##0.00", "0%", "0.0%", "0.00%", "0.00e+00", "#,##0;[Red](#,##0)",
};
constexpr std::string_view kDateFormats[] = {
    "[General]", "[ShortDate]", "[LongDate]", "m/d/yy", "d-mmm",
    "d-mmm-yy",  "mmm",         "mmm yy",     "yyyy",
};
constexpr std::string_view kTimeFormats[] = {"[TIME]", "h:mm", "h:mm AM/PM", "h:mm:ss", "mm:ss"};
constexpr std::string_view kDateTimeFormats[] = {
    "[General]", "[ShortDate]", "[ShortDate] h:mm", "m/d/yy", "m/d/yy h:mm", "mmm yy", "h:mm",
};

std::span<const std::string_view> FormatsOf(FormatKind kind) {
  switch (kind) {
    case FormatKind::Number: return kNumberFormats;
    case FormatKind::Date: return kDateFormats;
    case FormatKind::Time: return kTimeFormats;
    case FormatKind::DateTime: return kDateTimeFormats;
    default: return kStringFormats;
  }
}

void AddFormats(HWND list, FormatKind kind) {
  for (const std::string_view format : FormatsOf(kind)) AddItem(list, format);
}

/// A typical value in the format; nothing when the format does not suit the kind.
std::optional<std::string> SampleOf(FormatKind kind, std::string_view format) {
  constexpr double kNumber = 1234.5;
  const auto ifValid = [&](kxcore::FormatKind checked, kxcore::FormattedText sample) {
    return kxcore::IsValidFormat(checked, format) ? std::optional(sample.text) : std::nullopt;
  };
  const auto dateTime = [&](const DateTimeValue& value) {
    return ifValid(kxcore::FormatKind::DateTime, kxcore::FormatDateTime(format, value));
  };
  switch (kind) {
    case FormatKind::Number:
      return ifValid(kxcore::FormatKind::Number, kxcore::FormatNumber(format, kNumber));
    case FormatKind::Date: return dateTime(kxcore::DateOnly(kxcore::Now()));
    case FormatKind::Time: return dateTime(kxcore::TimeOnly(kxcore::Now()));
    case FormatKind::DateTime: return dateTime(kxcore::Now());
    default: return ifValid(kxcore::FormatKind::Text, kxcore::FormatText(format, "Text"));
  }
}

enum ControlId { kFormatEdit = 100, kFormatList, kSample };

constexpr DialogControl kControls[] = {
    control::Label(kNoId, "&Format:", {7, 5, 130, 8}),
    control::Edit(kFormatEdit, {7, 15, 130, 12}),
    control::ListBox(kFormatList, {7, 30, 130, 72}),
    control::GroupBox(kNoId, "Sample", {7, 106, 130, 26}),
    control::Label(kSample, "", {12, 118, 120, 8}, SS_CENTER | SS_NOPREFIX),
    control::DefaultButton(IDOK, "OK", {144, 15, 40, 14}),
    control::Button(IDCANCEL, "Cancel", {144, 33, 40, 14}),
};
constexpr DialogTemplate kDialog{"", {20, 20, 191, 139}, kControls};

struct Choice {
  std::string caption;
  FormatKind kind;
  std::string format;
};

void OnCommand(HWND dialog, Choice& choice, const Command& command) {
  if (command.id == kFormatEdit && command.code == EN_UPDATE) {
    choice.format = GetDlgItemText(dialog, kFormatEdit);
    SetDlgItemText(dialog, kSample, SampleOf(choice.kind, choice.format).value_or("(not valid)"));
  } else if (command.id == kFormatList) {
    SetDlgItemText(dialog, kFormatEdit,
                   GetItemText(command.source, GetSelectedItem(command.source)));
    if (command.code == LBN_DBLCLK) EndDialog(dialog, IDOK);
  } else if (command.id == IDOK && !SampleOf(choice.kind, choice.format)) {
    MessageBox(dialog, "This format is not valid for this kind of value.", choice.caption);
  } else if (command.id == IDOK || command.id == IDCANCEL) {
    EndDialog(dialog, command.id);
  }
}

LRESULT Procedure(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* choice = FromParam<Choice*>(lParam);
    SetWindowData(dialog, choice);
    SetWindowText(dialog, choice->caption);
    AddFormats(GetDlgItem(dialog, kFormatList), choice->kind);
    SetDlgItemText(dialog, kFormatEdit, std::string(choice->format));
    CenterWindow(dialog);
    return true;
  }
  if (message != WM_COMMAND) return false;
  OnCommand(dialog, *static_cast<Choice*>(GetWindowData(dialog)), Command::From(wParam, lParam));
  return true;
}

}  // namespace
}  // namespace kxgfp040

void shFormatLoad(HWND /*dialog*/, void* /*host*/, StorageManager /*storage*/, PoolId /*pool*/,
                  const char* /*product*/, HWND list, kxgfp040::FormatKind kind) {
  kernel::Guarded([&] { kxgfp040::AddFormats(list, kind); });
}

char* shFormatDlg(HWND owner, void* /*host*/, StorageManager storage, PoolId pool,
                  const char* product, const char* format, kxgfp040::FormatKind kind) {
  using namespace kxgfp040;
  return kernel::Guarded(nullptr, [&]() -> char* {
    Choice choice{kernel::Format("%s Display Format", product), kind,
                  std::string(kernel::View(format))};
    if (DialogBoxParam(kDialog, owner, Procedure, ToParam(&choice)) != IDOK) return nullptr;
    return kxcore::Pool{storage, pool}.CopyText(choice.format);
  });
}
