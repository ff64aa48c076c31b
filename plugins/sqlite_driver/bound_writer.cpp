#include "plugins/sqlite_driver/bound_writer.h"

#include <utility>

#include "kxcore/list.h"

namespace sqlite_driver {

void BoundWriter::Prepare(Database& database, std::string_view sql) {
  constexpr size_t kMostStatements = 8;
  current_ = nullptr;
  bound_ = false;
  auto known = statements_.find(sql);
  if (known == statements_.end()) {
    if (statements_.size() == kMostStatements) statements_.clear();
    known = statements_.emplace(sql, Statement(database.Handle(), sql)).first;
  }
  dateTexts_.resize(sqlite3_bind_parameter_count(known->second.Handle()));
  current_ = &known->second;
}

void BoundWriter::Bind(const KxList* parameters) {
  bound_ = false;
  if (!current_ || !parameters || parameters->Count() != dateTexts_.size()) {
    throw Error(SQLITE_RANGE, "the values do not match the placeholders of the statement");
  }
  int index = 0;
  for (const void* parameter : *parameters) {
    current_->Check(BindValue(current_->Handle(), index + 1,
                              *static_cast<const DpBoundParam*>(parameter), dateTexts_[index]));
    ++index;
  }
  bound_ = true;
}

int64_t BoundWriter::Execute(Database& database) {
  if (!std::exchange(bound_, false)) throw Error(SQLITE_MISUSE, "no row has been bound");
  for (bool hasRow = database.Start(*current_); hasRow;) hasRow = current_->Step();
  return database.ChangedRows();
}

}  // namespace sqlite_driver
