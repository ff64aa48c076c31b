#pragma once

#include <functional>
#include <string>

#include "kernel/format.h"
#include "kxdata/pipeline.h"
#include "tests/kxdata/fixtures.h"

namespace kxdata {

/// 250 rows with apostrophes, nulls, UTF-8 bytes and one note of 5,000 bytes.
inline constexpr char kMakeEmployees[] =
    "create table emp(id integer primary key, name varchar(20), pay decimal(10,2), hired date,"
    "                 note text);"
    "with recursive n(i) as (select 1 union all select i + 1 from n limit 250) insert into emp "
    "select i, iif(i % 7, 'O''Brien ' || i, null), iif(i % 11, i * 12.25 - 500, null),"
    "       iif(i % 13, date('1989-12-25', i || ' days'), null),"
    "       case i when 3 then printf('%.5000c', 'x') when 4 then '' when 5 then null"
    "              else 'Zo\xC3\xAB ' || i end from n";

/// A pipeline from the file of employees to an empty file. The destination's requests pass through
/// the scripted driver on their way to SQLite.
class PipelineTest : public DatabaseTest {
 protected:
  PipelineTest();
  ~PipelineTest() override;

  /// Connects the destination anew.
  void UseDestination(const std::string& file, const char* dbParm);

  /// A definition that copies a retrieval into a table of the same shape.
  std::string Define(const std::string& settings, const std::string& select = "select * from emp",
                     const std::string& table = "emp", const DpArgList* arguments = nullptr);

  int32_t Run(const std::string& definition);

  /// "read/written/errors"
  std::string Counts() const;

  Texts Source(const std::string& sql) const { return Sql(sourceFile_, sql); }
  Texts Copy(const std::string& sql) const { return Sql(destinationFile_, sql); }
  int CopiedRows() const { return std::stoi(Copy("select count(*) from emp").at(0)); }

  /// Does something when an event has that detail for the `occurrence`th time.
  void At(DpDetail detail, int occurrence, std::function<void()> action);

  support::ScriptedDriver driver_;
  std::string sourceFile_ = folder_.Path("source.db");
  std::string destinationFile_ = folder_.Path("copy.db");
  DpOwner owner_{.storage = storage_.Manager()};
  DPINFO* pipe_;
  Texts events_;  ///< "event/detail" since the last run began.
  std::function<void(const DpStatus&)> onEvent_;
};

}  // namespace kxdata
