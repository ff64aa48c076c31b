/*
 * Holds the shared means of taking a statement apart: reading dotted names, looking up the
 * driver's keywords and reporting a place in the text. Positions and lengths go out through
 * parameters 3 and 2 of the context, so whoever needs the former content of these has to save it
 * before a scan.
 */
#include "kxdata/sql/select_scanner.h"

#include "kernel/format.h"

namespace kxdata {
namespace {

constexpr size_t kMaxNameParts = 5;
constexpr std::string_view kClauseWords[] = {"where", "group", "having", "union", "for", "order"};

/// Reads one part into `name` and returns the position behind it.
size_t ReadPart(DbiContext& context, std::string_view text, size_t position, Star star,
                DottedName& name) {
  std::string part;
  size_t end = 0;
  if (CharAt(text, position) == '"') {
    QuotedText quoted = ReadQuoted(text, position);
    end = quoted.end;
    // A quoted part counts as an identifier unless a second quote directly follows the opening
    // one; then the driver's rules decide.
    name.isIdentifier = CharAt(text, position + 1) != '"' ||
                        IsIdentifier(context, text.substr(position, end - position));
    part = std::move(quoted.content);
  } else {
    end = std::min(text.find_first_of(" ,.\t\r\n", position), text.size());
    part = text.substr(position, end - position);
    name.isIdentifier = (star == Star::Allowed && part == "*") || IsIdentifier(context, part);
  }
  // A part that is cut to fit a record could name something else.
  if (part.size() >= kDbiNameSize) name.isIdentifier = false;
  name.parts.push_back(std::move(part));
  return end;
}

}  // namespace

DottedName ReadDottedName(DbiContext& context, std::string_view text, size_t position, Star star) {
  DottedName name;
  for (;;) {
    name.end = SkipSpace(text, ReadPart(context, text, position, star, name));
    // Reading stops at the first part that is no identifier, so the flag of the last part speaks
    // for the whole name. As spaces around a dot are skipped, `a . b` has two parts.
    if (!name.isIdentifier || name.parts.back().empty() || CharAt(text, name.end) != '.' ||
        name.parts.size() == kMaxNameParts) {
      return name;
    }
    position = SkipSpace(text, name.end + 1);
  }
}

void StoreOwner(const DbiContext& context, std::span<char> field, std::string_view owner) {
  kernel::CopyToField(field, owner.empty() ? DefaultOwner(context) : owner);
}

const std::vector<std::string>& SelectScanner::Words(DbiRequest list) {
  const auto known = std::ranges::find(lists_, list, &WordList::request);
  if (known != lists_.end()) return known->words;

  WordList fetched{list};
  // A null pointer or an empty word ends the driver's list.
  const char* const* word = AskOrZero(context_, list).words;
  for (; word && !kernel::View(*word).empty(); ++word) fetched.words.emplace_back(*word);
  // A driver that fails this request just has no such words. The empty list is kept as well, so it
  // is asked once per list and scanner, and its error does not reach the caller.
  ClearError(context_);
  context_.result = {};
  return lists_.emplace_back(std::move(fetched)).words;
}

size_t SelectScanner::DriverKeyword(size_t position, DbiRequest list) {
  for (const std::string& word : Words(list)) {
    if (!WordAt(text_, position, word)) continue;
    Report(position, word.size());
    return word.size();
  }
  return 0;
}

bool SelectScanner::IsClauseEnd(size_t position) {
  // The built-in words are tried first and report nothing; a word of the driver overwrites
  // parameters 2 and 3.
  return AnyWordAt(text_, position, kClauseWords) ||
         DriverKeyword(position, DbiRequest::ClauseEndWords) > 0;
}

size_t SelectScanner::WordEnd(size_t position) const {
  return std::min(text_.find_first_of(" ,\t\r\n", position), text_.size());
}

void SelectScanner::Report(size_t position, size_t length) {
  context_.parameter3.number = static_cast<intptr_t>(position);
  context_.parameter2.number = static_cast<intptr_t>(length);
}

void SelectScanner::Refuse(size_t position) {
  size_t end = WordEnd(position);
  // `not` or `is` alone would say little, so the word behind it is reported too, as in `not like`.
  if (WordAt(text_, position, "not") || WordAt(text_, position, "is")) {
    end = WordEnd(SkipSpace(text_, end));
  }
  Report(position, end - position);
  SetError(context_, kDbiInterfaceError,
           kernel::Format("The statement cannot be taken apart at '%s'.",
                          text_.substr(position, end - position)));
}

}  // namespace kxdata

using namespace kxdata;

const char* DBI_PARSEIDENTIFIER(DbiContext* context, DbiIdentifier* identifier) {
  if (!identifier || !identifier->position) return nullptr;
  return Export(context, [&] {
    const DottedName name = ReadDottedName(*context, identifier->position, 0);
    if (name.isIdentifier) {
      size_t part = 0;
      // For a column, `app.orders.id` gives `id`, `orders` and `app` in A, B and C. In other modes
      // A is left alone, and `app.orders` fills B and C.
      if (identifier->mode == kDbiColumnName) {
        kernel::CopyToField(identifier->partA, name.FromEnd(part++));
      }
      kernel::CopyToField(identifier->partB, name.FromEnd(part++));
      kernel::CopyToField(identifier->partC, name.FromEnd(part));
    } else {
      identifier->notIdentifier = 1;
    }
    // Fills in the default owner if the name gave none, and also when the text was no identifier.
    StoreOwner(*context, identifier->partC, kernel::FieldText(identifier->partC));
    // The caller's position moves behind the name and the spaces after it, whether or not it was
    // an identifier.
    return identifier->position += name.end;
  });
}
