// What the scanners of a SELECT's clauses share: the text, the driver's keywords, dotted names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver_kit/sql_text.h"
#include "kxdata/connection/request.h"

namespace kxdata {

/// A name of up to five parts with periods between them.
struct DottedName {
  std::vector<std::string> parts;  ///< Without their quotes.
  size_t end = 0;                  ///< Where reading stopped, behind any white space.
  bool isIdentifier = true;

  /// The last part for 0, the one before it for 1, and so on; empty when there are fewer.
  std::string_view FromEnd(size_t index) const {
    return index < parts.size() ? parts[parts.size() - 1 - index] : std::string_view();
  }
};

/// Whether a lone "*" may stand for the last part of a name.
enum class Star : bool { Refused, Allowed };

DottedName ReadDottedName(DbiContext& context, std::string_view text, size_t position,
                          Star star = Star::Refused);

/// Stores an owner in a record's field; the connection's default for an empty one.
void StoreOwner(const DbiContext& context, std::span<char> field, std::string_view owner);

class SelectScanner {
 public:
  /// Scans the text at the context's parameter1.
  explicit SelectScanner(DbiContext& context)
      : context_(context), text_(kernel::View(context.parameter1.text)) {}

  DbiContext& Context() const { return context_; }
  std::string_view Text() const { return text_; }

  /// The length of the word of a driver's list that stands at `position`, or 0. A word that is
  /// found is reported. Each list is asked for once.
  size_t DriverKeyword(size_t position, DbiRequest list);

  /// Whether another clause begins at `position`.
  bool IsClauseEnd(size_t position);

  /// The position behind the word at `position`.
  size_t WordEnd(size_t position) const;

  /// Tells the caller of a span of the text, in parameter3 and parameter2.
  void Report(size_t position, size_t length);

  /// Ends the scan with an error that reports the word at `position`.
  void Refuse(size_t position);

 private:
  struct WordList {
    DbiRequest request;
    std::vector<std::string> words;
  };

  const std::vector<std::string>& Words(DbiRequest list);

  DbiContext& context_;
  std::string_view text_;
  std::vector<WordList> lists_;
};

/// Offers a job to the driver. True when it has taken it, with a list or an error.
inline bool DriverParses(DbiContext& context, DbiRequest job) {
  return Ask(context, job).list != nullptr || !Succeeded(context);
}

}  // namespace kxdata
