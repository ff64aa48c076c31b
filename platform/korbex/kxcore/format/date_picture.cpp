#include "platform/korbex/kxcore/format/date_picture.h"

#include <algorithm>

#include "kernel/ascii.h"
#include "kernel/format.h"
#include "kxcore/date_time.h"
#include "kxcore/keywords.h"
#include "platform/korbex/kxcore/calendar_names.h"

namespace kxcore {
namespace {

constexpr int kFractionDigits = 6;
constexpr int kAbbreviationWidth = 3;

// "[fraction]" is the fraction of a second as far as it is needed.
constexpr std::string_view kFractionKeyword = "fraction";
constexpr Keyword<std::string_view> kKeywordPictures[] = {
    {"date", "[shortdate]"},
    {kGeneralKeyword, "[shortdate] [time]"},
    {"longdate", "dddd, mmmm d, yyyy"},
    {"shortdate", "yyyy-mm-dd"},
    {"time", "hh:mm:ss[fraction]"},
};
static_assert(IsSorted(kKeywordPictures));

std::string Padded(int number, int width) {
  return kernel::Format("%0" + std::to_string(width) + "d", number);
}

std::string NameText(std::string_view name, int width) {
  return std::string(width == kAbbreviationWidth ? Abbreviated(name) : name);
}

/// The symbols from `index` on, as written, if they spell `word`.
std::optional<std::string> Spelling(const std::vector<FormatPiece>& pieces, size_t index,
                                    std::string_view word) {
  std::string spelling;
  for (const char letter : word) {
    if (index == pieces.size() || pieces[index].Symbol() != letter) return std::nullopt;
    spelling += pieces[index++].text;
  }
  return spelling;
}

}  // namespace

std::optional<DatePicture> DatePicture::Read(const FormatSection& section) {
  DatePicture picture;
  if (!picture.AddSection(section)) return std::nullopt;
  picture.TellMinutesFromMonths();
  return picture;
}

bool DatePicture::AddSection(const FormatSection& section) {
  const std::vector<FormatPiece>& pieces = section.pieces;
  for (size_t index = 0, taken = 0; index < pieces.size(); index += taken) {
    const FormatPiece& piece = pieces[index];
    taken = 1;
    if (piece.IsPlainText()) {
      slots_.push_back({.role = Role::Text, .text = piece.text});
    } else if (piece.kind == FormatPiece::Kind::Keyword) {
      if (!AddKeyword(piece.text)) return false;
    } else if (taken = AddField(pieces, index); taken == 0) {
      return false;
    }
  }
  return true;
}

bool DatePicture::AddKeyword(std::string_view keyword) {
  if (keyword == kFractionKeyword) {
    slots_.push_back({Role::NeededFraction});
    return true;
  }
  const std::optional<std::string_view> picture = FindKeyword(kKeywordPictures, keyword);
  return picture && AddSection(ReadSections(*picture, 1)->front());
}

/// Returns the number of symbols that the field takes, or 0 when they are none.
size_t DatePicture::AddField(const std::vector<FormatPiece>& pieces, size_t index) {
  for (const std::string_view word : {"am/pm", "a/p"}) {
    if (std::optional<std::string> spelling = Spelling(pieces, index, word)) {
      slots_.push_back({.role = Role::Meridiem, .text = std::move(*spelling)});
      twelveHours_ = true;
      return word.size();
    }
  }

  static constexpr struct {
    char letter;
    Role role;
    size_t maxWidth;
  } kFields[] = {{'y', Role::Year, 4},   {'m', Role::Month, 4},
                 {'d', Role::Day, 4},    {'h', Role::Hour, 2},
                 {'s', Role::Second, 2}, {'f', Role::Fraction, kFractionDigits}};
  const char letter = pieces[index].Symbol();
  size_t width = 1;
  while (index + width < pieces.size() && pieces[index + width].Symbol() == letter) ++width;
  for (const auto& field : kFields) {
    if (field.letter != letter || width > field.maxWidth) continue;
    slots_.push_back({field.role, static_cast<int>(width)});
    return width;
  }
  return 0;
}

/// "m" and "mm" are minutes after an hour or before seconds.
void DatePicture::TellMinutesFromMonths() {
  const auto settle = [](Slot& slot) {
    if (slot.role == Role::Month && slot.width < kAbbreviationWidth) slot.role = Role::Minute;
  };
  Slot* previous = nullptr;
  for (Slot& slot : slots_) {
    if (slot.role == Role::Text) continue;
    if (previous && previous->role == Role::Hour) settle(slot);
    if (previous && slot.role == Role::Second) settle(*previous);
    previous = &slot;
  }
}

std::string DatePicture::FieldText(const Slot& slot, const DateTimeValue& value) const {
  const bool named = slot.width >= kAbbreviationWidth;
  const auto fraction = [&] { return Padded(value.microseconds, kFractionDigits); };
  switch (slot.role) {
    case Role::Year: return named ? Padded(FullYear(value), 4) : Padded(FullYear(value) % 100, 2);
    case Role::Month:
      return named ? NameText(kMonthNames[value.month], slot.width)
                   : Padded(value.month + 1, slot.width);
    case Role::Day:
      return named ? NameText(kWeekdayNames[(DayNumber(value) % 7 + 7) % 7], slot.width)
                   : Padded(value.day, slot.width);
    case Role::Hour:
      return Padded(twelveHours_ ? (value.hour + 11) % 12 + 1 : value.hour, slot.width);
    case Role::Minute: return Padded(value.minute, slot.width);
    case Role::Second: return Padded(value.second, slot.width);
    case Role::Fraction: return fraction().substr(0, slot.width);
    case Role::NeededFraction: return std::string(kernel::TrimRight("." + fraction(), "0."));
    case Role::Meridiem: {
      std::string_view afternoon = slot.text;
      const std::string_view morning = kernel::TakeUntil(afternoon, '/');
      return std::string(value.hour % 24 < 12 ? morning : afternoon);
    }
    case Role::Text: break;
  }
  return slot.text;
}

std::string DatePicture::Write(const DateTimeValue& given) const {
  const DateTimeValue value = AddDays(given, 0);  // 31 February is a day of March
  std::string text;
  std::string pending;
  bool anyShown = false;
  bool anyLeftOut = false;
  for (const Slot& slot : slots_) {
    if (slot.role == Role::Text) {
      pending += slot.text;
      continue;
    }
    const bool ofDate =
        slot.role == Role::Year || slot.role == Role::Month || slot.role == Role::Day;
    if (ofDate ? HasDate(value) : HasTime(value)) {
      if (anyShown || !anyLeftOut) text += pending;
      text += FieldText(slot, value);
      anyShown = true;
    } else {
      anyLeftOut = true;
    }
    pending.clear();
  }
  return anyShown || !anyLeftOut ? text + pending : text;
}

}  // namespace kxcore
