#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "kxcore/date_time.h"
#include "kxcore/display_format.h"
#include "kxrun/script_call.h"
#include "tests/kxchart/render/drawn_graph.h"

namespace kxchart::test {

using testing::ElementsAre;
using Strings = std::vector<std::string>;

inline RunValue TextValue(const char* text) { return kxrun::PointerValue(kRunTypeString, text); }

inline std::string TextOf(const DateTimeValue& value) {
  return kxcore::FormatDateTime("[General]", value).text;
}

/// Reads a graph back through its interface, in forms that are easy to compare.
class GraphFixture : public DrawnGraph {
 protected:
  /// What a getter with an out parameter delivers.
  template <typename Value, typename Getter, typename... Arguments>
  Value Get(Getter getter, Arguments... arguments) const {
    Value value{};
    EXPECT_EQ(getter(graph_, arguments..., &value), 0);
    return value;
  }

  Strings SeriesNames() const { return Each(BGR_GETSERIESCOUNT(graph_), BGR_GETSERIESNAME); }
  Strings Categories() const { return Each(BGR_GETCATEGORYCOUNT(graph_), BGR_GETCATEGORYLABEL); }

  /// The numbers of a series' items, such as "1 - 3", where "-" is a null item.
  std::string Items(int32_t series, int16_t part = BGR_ITEM_Y) const {
    std::string text;
    for (int32_t item = 1; item <= BGR_GETITEMCOUNT(graph_, series); ++item) {
      const double number = BGR_GETITEMNUMBER(graph_, series, item, part);
      text += item > 1 ? " " : "";
      text += BGR_ITEMISNULL(graph_, series, item) ? "-" : kxcore::FormatNumber("", number).text;
    }
    return text;
  }

  int32_t SetValues(int32_t series, int32_t position, std::initializer_list<RunValue> values) {
    return BGR_SETITEMOBDATA(graph_, series, position, values.begin(), std::ssize(values));
  }

  int32_t Import(const std::string& source, int16_t kind = BGR_IMPORT_STRING, int32_t firstRow = 1,
                 int32_t lastRow = 0, int16_t firstColumn = 1) {
    ImportRequest request{source.c_str(), kind, firstRow, lastRow, firstColumn};
    return BGR_IMPORT(graph_, &request);
  }

  /// A null text stays as it is.
  void Word(int16_t kind, const char* expression, const char* format = nullptr) {
    auto attributes = Get<DisplayAttributes>(BGR_GETDISPLAYATTRIBUTES, kind);
    attributes.expression = expression;
    attributes.format = format;
    ASSERT_EQ(BGR_SETDISPLAYATTRIBUTES(graph_, kind, &attributes), 0);
  }

  /// Paints, and gives those texts that begin with the marker, without it.
  Strings Drawn(std::string_view marker = "") {
    recorder_.Clear();
    BGR_SHOWGRAPHDIRECT(graph_, recorder_.get(), recorder_.get(), 0, 0, 4000, 300);
    Strings marked;
    for (const std::string& text : Texts()) {
      if (text.starts_with(marker)) marked.push_back(text.substr(marker.size()));
    }
    return marked;
  }

  /// The tick labels of the value axis, in the general format.
  Strings Ticks() {
    Word(BGR_TEXT_VALUE_TICKS, R"("=" + string(value))");
    return Drawn("=");
  }

 private:
  Strings Each(int32_t count, const char* (*get)(HGRAPH, int32_t)) const {
    Strings texts;
    for (int32_t position = 1; position <= count; ++position) {
      texts.push_back(get(graph_, position));
    }
    return texts;
  }
};

}  // namespace kxchart::test
