#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "driver_kit/blocks.h"
#include "kxdata/dbi.h"
#include "tests/kxdata/scripted_driver/scripted_driver.h"
#include "tests/support/temp_folder.h"

namespace kxdata {

using Texts = std::vector<std::string>;
using Requests = std::vector<DbiRequest>;

/// Runs statements on a file through SQLite itself. Each row of their results is one text, with the
/// values as SQL literals between commas.
Texts Sql(const std::string& file, const std::string& statements);

/// A pool text, which is freed; "(null)" for none.
std::string Take(char* text);

/// A text for each record of a list.
template <typename Record, typename Describe>
Texts Described(const KxList* list, Describe describe) {
  Texts texts;
  for (const Record* record : Items<Record>(list)) texts.emplace_back(describe(*record));
  return texts;
}

/// Connections in a temporary folder. Every test also checks that no pool block outlives them.
class DatabaseTest : public testing::Test {
 protected:
  ~DatabaseTest() override;

  /// Connected until the end of the test, or until Disconnect.
  DbiContext* Connect(const std::string& file, const char* dbParm = "",
                      const char* dbms = "SQLite");
  void Disconnect(DbiContext* connection);
  void DisconnectAll();

  support::TempFolder folder_;
  kxcore::Storage storage_;

 private:
  std::vector<DbiContext*> connections_;
};

}  // namespace kxdata
