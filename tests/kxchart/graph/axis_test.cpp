// The settings of the axes.
#include "tests/kxchart/graph/graph_fixture.h"

namespace kxchart::test {
namespace {

using kxcore::MakeDateTime;
using enum kxcore::Month;

class Axis : public GraphFixture {
 protected:
  AxisDefinition Definition(int16_t axis) const {
    return Get<AxisDefinition>(BGR_GETAXISVALUES, axis);
  }
};

// Sets each field through its own function, reads it from the whole definition, writes that
// definition to the other axis and reads it back through the field's own getter. A setter, getter
// or copy that used the wrong field would meet another number.
TEST_F(Axis, EachPlainSettingHasItsOwnFieldInTheDefinition) {
  struct Setting {
    // The functions in the table must share the signature of the BGR_SETAXISFRAME and
    // BGR_GETAXISFRAME pair, or the rows would not compile.
    decltype(&BGR_SETAXISFRAME) set;
    decltype(&BGR_GETAXISFRAME) get;
    int16_t AxisDefinition::*field;
    int16_t initial;
  };
  using D = AxisDefinition;
  const Setting settings[] = {
      {BGR_SETAXISAUTOSCALE, BGR_GETAXISAUTOSCALE, &D::autoScale, 1},
      {BGR_SETAXISMAJORDIVS, BGR_GETAXISMAJORDIVS, &D::majorDivisions, 0},
      {BGR_SETAXISMINORDIVS, BGR_GETAXISMINORDIVS, &D::minorDivisions, 0},
      {BGR_SETAXISVALUETYPE, BGR_GETAXISVALUETYPE, &D::valueType, 0},
      {BGR_SETAXISSCALETYPE, BGR_GETAXISSCALETYPE, &D::scaleType, BGR_SCALE_LINEAR},
      {BGR_SETAXISFRAME, BGR_GETAXISFRAME, &D::frameLine, BGR_LINE_SOLID},
      {BGR_SETAXISPRIMARYLINE, BGR_GETAXISPRIMARYLINE, &D::primaryLine, BGR_LINE_SOLID},
      {BGR_SETAXISSECONDARYLINE, BGR_GETAXISSECONDARYLINE, &D::secondaryLine, BGR_LINE_NONE},
      {BGR_SETAXISMAJORGRIDLINE, BGR_GETAXISMAJORGRIDLINE, &D::majorGridLine, BGR_LINE_NONE},
      {BGR_SETAXISMINORGRIDLINE, BGR_GETAXISMINORGRIDLINE, &D::minorGridLine, BGR_LINE_NONE},
      {BGR_SETAXISDROPLINES, BGR_GETAXISDROPLINES, &D::dropLines, BGR_LINE_NONE},
      {BGR_SETAXISORIGINLINE, BGR_GETAXISORIGINLINE, &D::originLine, BGR_LINE_SOLID},
      {BGR_SETAXISMAJORTIC, BGR_GETAXISMAJORTIC, &D::majorTick, BGR_TICK_OUTSIDE},
      {BGR_SETAXISMINORTIC, BGR_GETAXISMINORTIC, &D::minorTick, BGR_TICK_NONE},
      {BGR_SETAXISSHADEBACKEDGE, BGR_GETAXISSHADEBACKEDGE, &D::shadeBackEdge, 0},
  };
  // The 15 rows store 101 to 115, so no two fields set here hold the same number.
  int16_t unique = 100;
  for (const Setting& setting : settings) {
    // Runs before this row's setter, so it also shows that the setters of the rows above left this
    // field alone.
    EXPECT_EQ(setting.get(graph_, BGR_AXIS_VALUE), setting.initial) << unique;
    setting.set(graph_, BGR_AXIS_VALUE, ++unique);
    const AxisDefinition definition = Definition(BGR_AXIS_VALUE);
    EXPECT_EQ(definition.*setting.field, unique);
    BGR_SETAXISVALUES(graph_, BGR_AXIS_CATEGORY, &definition);
    EXPECT_EQ(setting.get(graph_, BGR_AXIS_CATEGORY), unique);
  }
}

// Changing the data type discards data and range, so a definition has to apply its type first and
// must not treat an unchanged type as a change.
TEST_F(Axis, ADefinitionSetsTheTypeBeforeTheRangeAndKeepsDataOfThatType) {
  MakePlain(BGR_TYPE_LINE, {{1, 2}});
  AxisDefinition definition = Definition(BGR_AXIS_VALUE);
  definition.dataType = BGR_DATA_DEFAULT;
  definition.maximum = 7;
  BGR_SETAXISVALUES(graph_, BGR_AXIS_VALUE, &definition);
  // The values are numbers already, so applying the definition keeps the items.
  EXPECT_EQ(Items(1), "1 2");

  BGR_SETVALUEDATATYPE(graph_, BGR_DATA_TIME);
  EXPECT_STREQ(Definition(BGR_AXIS_VALUE).valueTexts.format, "[TIME]");
  // The axis now holds times. The definition must turn it back to numbers before it stores the
  // maximum, or the 7 would not survive.
  BGR_SETAXISVALUES(graph_, BGR_AXIS_VALUE, &definition);
  EXPECT_EQ(BGR_GETAXISMAXVAL(graph_, BGR_AXIS_VALUE), 7);
  EXPECT_STREQ(Definition(BGR_AXIS_VALUE).valueTexts.format, "[General]");
}

// The return code tells which end is at fault. For a pair of strings, -1 is an unusable minimum,
// -2 an unusable maximum such as 1e999, which overflows a double, and -3 a range that does not run
// upwards.
TEST_F(Axis, ARangeMustRunUpwards) {
  const double hundred = 100;
  EXPECT_EQ(BGR_SETAXISMINVAL(graph_, BGR_AXIS_VALUE, &hundred), -1);
  EXPECT_EQ(BGR_SETAXISMINVAL(graph_, BGR_AXIS_CATEGORY, &hundred), 1);
  EXPECT_EQ(BGR_SETAXISMINMAXVALSTRING(graph_, BGR_AXIS_VALUE, " -5", "1e3"), 0);
  EXPECT_EQ(BGR_SETAXISMINMAXVALSTRING(graph_, BGR_AXIS_VALUE, "nan", "5"), -1);
  EXPECT_EQ(BGR_SETAXISMINMAXVALSTRING(graph_, BGR_AXIS_VALUE, "1", "1e999"), -2);
  EXPECT_EQ(BGR_SETAXISMINMAXVALSTRING(graph_, BGR_AXIS_VALUE, "10", "5"), -3);
  // The three refused pairs have left the accepted range from -5 to 1000 in place.
  EXPECT_EQ(BGR_GETAXISMINVAL(graph_, BGR_AXIS_VALUE), -5);

  const DateTimeValue early = MakeDateTime(1995, kJanuary, 1);
  // Differs from the other value by the smallest part alone, which is still enough for a valid
  // range.
  const DateTimeValue late = MakeDateTime(1995, kJanuary, 1, 0, 0, 0, 1);
  EXPECT_EQ(BGR_SETAXISMAXVALDATETIME(graph_, BGR_AXIS_VALUE, &late), -1);
  EXPECT_EQ(BGR_SETAXISMINMAXVALDATETIME(graph_, BGR_AXIS_VALUE, &late, &early), -3);
  EXPECT_EQ(BGR_SETAXISMINMAXVALDATETIME(graph_, BGR_AXIS_VALUE, &early, &late), 0);
  // Equal ends are refused as well: this would make the minimum equal to the maximum, and the next
  // call would make the maximum equal to the minimum.
  EXPECT_EQ(BGR_SETAXISMINVALDATETIME(graph_, BGR_AXIS_VALUE, &late), -3);
  EXPECT_EQ(BGR_SETAXISMAXVALDATETIME(graph_, BGR_AXIS_VALUE, &early), -4);
}

TEST_F(Axis, TypesAndUnitsMustSuitEachOther) {
  EXPECT_EQ(BGR_SETSERIESDATATYPE(graph_, BGR_DATA_NUMBER), -1);
  EXPECT_EQ(BGR_SETVALUEDATATYPE(graph_, BGR_DATA_STRING), -1);
  EXPECT_EQ(BGR_SETVALUEDATATYPE(graph_, BGR_DATA_NUMBER), 1);
  EXPECT_EQ(BGR_SETVALUEDATATYPE(graph_, BGR_DATA_TIME), 0);
  // These two depend on the time type set just above: hours can divide a time of day, days cannot.
  EXPECT_EQ(BGR_SETAXISROUNDTOUNIT(graph_, BGR_AXIS_VALUE, BGR_UNIT_DAYS), -1);
  EXPECT_EQ(BGR_SETAXISROUNDTOUNIT(graph_, BGR_AXIS_VALUE, BGR_UNIT_HOURS), 0);
  EXPECT_EQ(BGR_SETAXISROUNDTOUNIT(graph_, BGR_AXIS_CATEGORY, BGR_UNIT_UNITS), -1);

  // The chart type limits the data types too: a stacked chart refuses dates as values, and a
  // scatter chart refuses strings as categories.
  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_STACKED_BAR);
  EXPECT_EQ(BGR_SETVALUEDATATYPE(graph_, BGR_DATA_DATE), -1);
  BGR_SETGRAPHTYPE(graph_, BGR_TYPE_SCATTER);
  EXPECT_EQ(BGR_SETCATEGORYDATATYPE(graph_, BGR_DATA_STRING), -1);
}

}  // namespace
}  // namespace kxchart::test
