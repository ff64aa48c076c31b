// Writes a pipeline as a definition text.

#include <string>

#include "kernel/format.h"
#include "kxdata/pipeline/definition_words.h"
#include "kxdata/pipeline/records.h"
#include "kxdata/sql/argument_list.h"

namespace kxdata {
namespace {

using kernel::Format;

constexpr std::string_view kLineEnd = "\r\n";

std::string Escaped(std::string_view value, std::string_view special) {
  std::string text;
  for (const char c : value) {
    if (special.find(c) != std::string_view::npos) text += '~';
    text += c;
  }
  return text;
}

std::string BareValue(const char* value) { return Escaped(View(value), "~\"(),"); }
std::string QuotedValue(std::string_view value) { return '"' + Escaped(value, "~\"") + '"'; }

class DefinitionWriter {
 public:
  explicit DefinitionWriter(DPINFO& pipe) : pipe_(pipe) {}

  /// Nothing when a name is missing.
  std::optional<std::string> Write(const DPTABLE& source, const DPTABLE& destination) {
    WriteSettings(kernel::FieldText(destination.keyName));
    WriteTable("SOURCE", View(source.tableName), source);
    WriteRetrieval(source);
    WriteTable("DESTINATION", DestinationName(destination), destination);
    if (!complete_) return std::nullopt;
    return std::move(text_);
  }

 private:
  std::string_view Required(std::string_view name) {
    complete_ = complete_ && !name.empty();
    return name;
  }

  void WriteSettings(std::string_view keyName) {
    text_ += Format(
        "PIPELINE(source_connect=%s,destination_connect=%s,type=%s,commit=%lu,errors=%lu",
        BareValue(pipe_.sourceConnect), BareValue(pipe_.destinationConnect),
        Required(NameOf(kPipelineTypes, pipe_.type)), pipe_.commitInterval, pipe_.errorLimit);
    if (!keyName.empty()) text_ += ",keyname=" + QuotedValue(keyName);
    if (pipe_.flags & kDpCopyAttributes && MakesTable(pipe_.type)) text_ += ",attributes=yes";
    text_.append(")").append(kLineEnd);
  }

  std::string DestinationName(const DPTABLE& table) {
    if (!table.tableName || table.nameFlags & kDpDelimitedName) {
      return std::string(View(table.givenName));
    }
    const kxcore::PoolPtr<char> name(DP_BUILDTABLENAME(&pipe_, pipe_.destination, &table));
    return std::string(View(name.get()));
  }

  void WriteTable(std::string_view block, std::string_view name, const DPTABLE& table) {
    text_ += Format("%s(name=%s,", block, QuotedValue(Required(name)));
    const auto columns = ColumnsOf(table);
    for (const DpColumn& column : columns) {
      if (&column != &columns.front()) text_ += ' ';
      WriteColumn(column, table);
      if (&column == &columns.back()) text_ += ')';
      text_ += kLineEnd;
    }
  }

  void WriteColumn(const DpColumn& column, const DPTABLE& table) {
    const bool isSource = &table == pipe_.sourceTable;
    std::string name(Required(View(column.name)));
    if (isSource && column.tableName && View(table.tableName).find('/') != std::string_view::npos) {
      name = Format("%s.%s", column.tableName, name);
    }
    text_ += Format("COLUMN(type=%s,name=%s", Required(NameOf(kColumnTypes, column.dataType)),
                    QuotedValue(name));
    if (column.dbmsTypeText) {
      text_ += ",dbtype=" + QuotedValue(column.dbmsTypeText + (isSource ? "" : LengthOf(column)));
    }
    if (IsKey(column)) text_ += ",key=yes";
    const bool allowsNulls = column.nullRule == kDbiNullsAllowed;
    text_ += allowsNulls ? ",nulls_allowed=yes" : ",nulls_allowed=no";
    if (!allowsNulls && !View(column.initialValue).empty()) {
      text_ += ",initial_value=" + QuotedValue(column.initialValue);
    }
    text_ += ')';
  }

  static std::string LengthOf(const DpColumn& column) {
    if (!(column.flags & kDpLengthGiven)) return "";
    return Format(column.flags & kDpScaleGiven ? "(%lu,%u)" : "(%lu)", column.length, column.scale);
  }

  void WriteRetrieval(const DPTABLE& source) {
    text_ += "RETRIEVE(statement=" + QuotedValue(View(source.retrieveStatement));
    const auto arguments = ArgumentsOf(source.arguments);
    for (const DpArgument& argument : arguments) {
      text_ += &argument == &arguments.front() ? ",arguments(" : ",";
      text_ += Format("(%s,%s)", kernel::FieldText(argument.name),
                      Required(NameOf(kArgumentTypeNames, argument.type)));
    }
    text_.append(arguments.empty() ? ")" : "))").append(kLineEnd);
  }

  DPINFO& pipe_;
  std::string text_;
  bool complete_ = true;
};

}  // namespace
}  // namespace kxdata

using namespace kxdata;

char* DP_BLOCKSTOTEXT(DPINFO* pipe) {
  return Export(pipe, [&]() -> char* {
    pipe->result = kDpInvalidDefinition;
    if (!pipe->sourceTable || !pipe->destinationTable) return nullptr;
    const auto text = DefinitionWriter(*pipe).Write(*pipe->sourceTable, *pipe->destinationTable);
    if (!text) return nullptr;
    pipe->result = kDpSuccess;
    return NewText(PoolOf(*pipe), *text);
  });
}
