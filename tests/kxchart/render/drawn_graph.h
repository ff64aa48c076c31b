/*
 * Builds small graphs through the BGR functions, draws them into a recording device and lets tests
 * ask what was drawn and what lies under a point. A test calls MakePlain, adjusts settings on
 * graph_, calls Record, and then reads the recording with the query methods. Click asks the graph
 * itself, so it answers for the graph's own latest drawing. The recording stays as it is until the
 * next Record, even if the graph changes in between.
 */
#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "kxchart/bgr.h"
#include "kxcore/pool.h"
#include "tests/support/canvas.h"
#include "tests/support/recording_device.h"

namespace kxchart::test {

using gdi::Point;
using gdi::Rect;
using Points = std::vector<Point>;

inline constexpr COLORREF kRed = gdi::Rgb(255, 0, 0);
inline constexpr COLORREF kGreen = gdi::Rgb(0, 255, 0);
inline constexpr COLORREF kBlue = gdi::Rgb(0, 0, 255);
inline constexpr COLORREF kDarkRed = gdi::Rgb(127, 0, 0);

/// In a list of values: a null item.
inline constexpr double kNull = NAN;

// The defaults are the answer for a point with nothing under it, so tests compare with Clicked{}.
struct Clicked {
  int kind = BGR_PART_NONE;
  int series = 0;
  int item = 0;

  bool operator==(const Clicked&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Clicked& clicked) {
    return out << "kind " << clicked.kind << ", series " << clicked.series << ", item "
               << clicked.item;
  }
};

/// A graph of 400 by 300, and a device with fixed metrics that records how it is drawn.
class DrawnGraph : public testing::Test {
 protected:
  static constexpr gdi::Size kSize{400, 300};

  // The graph goes first, while storage_, whose manager it was created with, still exists.
  ~DrawnGraph() override { BGR_DESTROYGRAPH(graph_); }

  /// Series S1, S2... over categories A, B..., on a value axis from 0 to 100 in four divisions,
  /// without titles or legend. The plot of a flat column graph is then x 43 to 384, y 39 to 263;
  /// that of an area or line graph ends at x 374, and that of a bar graph is x 29 to 374.
  void MakePlain(int16_t type, const std::vector<std::vector<double>>& data) {
    // The reset lets a test call MakePlain again, for instance in a loop over graph types, without
    // inheriting earlier series or settings.
    BGR_RESET(graph_, BGR_RESET_ALL);
    BGR_SETGRAPHTYPE(graph_, type);
    BGR_SETTITLE(graph_, "");
    BGR_SETLEGEND(graph_, BGR_LEGEND_NONE);
    for (const int16_t axis : {BGR_AXIS_SERIES, BGR_AXIS_CATEGORY, BGR_AXIS_VALUE}) {
      BGR_SETAXISLABEL(graph_, axis, "");
    }
    SetRange(BGR_AXIS_VALUE, 0, 100, 4);
    for (const std::vector<double>& values : data) {
      const std::string name = "S" + std::to_string(BGR_GETSERIESCOUNT(graph_) + 1);
      const int32_t series = BGR_CREATESERIES(graph_, name.c_str(), 0);
      // The letter starts over for each series, so items at the same place share a category. Null
      // items use up a letter too: in {1, kNull, 2} the last item is in C.
      char category[] = "A";
      for (const double value : values) {
        const int32_t item = BGR_INSERTITEM(graph_, series, 0, value, category);
        if (std::isnan(value)) BGR_SETITEMNULL(graph_, series, item);
        ++category[0];
      }
    }
  }

  // Turns automatic scaling off, since the limits are meant to stay as given. A test that wants it
  // back has to switch it on again afterwards.
  void SetRange(int16_t axis, double minimum, double maximum, int16_t divisions) {
    BGR_SETAXISAUTOSCALE(graph_, axis, 0);
    BGR_SETAXISMINMAXVAL(graph_, axis, &minimum, &maximum);
    BGR_SETAXISMAJORDIVS(graph_, axis, divisions);
  }

  // The escapement is in tenths of a degree, so 450 is half a right angle. The attributes are read
  // first so that the rest of the font and colors stay unchanged.
  void TurnTexts(int16_t kind, int16_t escapement) {
    DisplayAttributes attributes{};
    BGR_GETDISPLAYATTRIBUTES(graph_, kind, &attributes);
    attributes.font.lfEscapement = escapement;
    BGR_SETDISPLAYATTRIBUTES(graph_, kind, &attributes);
  }

  // Clearing first means that the queries see one drawing, not the sum of several. A failed ASSERT
  // leaves just this method, and the test goes on.
  void Record() {
    recorder_.Clear();
    ASSERT_EQ(BGR_SHOWGRAPHDIRECT(graph_, recorder_.get(), recorder_.get(), 0, 0, kSize.width,
                                  kSize.height),
              0);
  }

  // Draws real pixels for tests that count colors. The recorder isn't involved, so the query
  // methods still describe the last Record.
  void ShowOn(const support::Canvas& canvas) {
    ASSERT_EQ(
        BGR_SHOWGRAPH(graph_, canvas.dc(), 0, 0, canvas.Area().Width(), canvas.Area().Height()), 0);
  }

  /// What was recorded, in the order of drawing.
  std::vector<Points> PolygonsIn(COLORREF color) const {
    std::vector<Points> found;
    for (const auto& polygon : recorder_.All<gdi::DrawPolygon>()) {
      if (polygon.fill && polygon.fill->color == color) found.push_back(polygon.corners);
    }
    return found;
  }

  std::vector<Rect> BoxesIn(COLORREF color) const {
    std::vector<Rect> boxes;
    // Bounds lose the slant of a face: a side 35 deep comes out as an upright box that includes
    // its corners' rise.
    for (const Points& corners : PolygonsIn(color)) boxes.push_back(gdi::Region(corners).Bounds());
    return boxes;
  }

  std::vector<Points> LinesIn(COLORREF color, gdi::PenStyle style = gdi::PenStyle::Solid) const {
    std::vector<Points> found;
    for (const auto& line : recorder_.All<gdi::DrawLines>()) {
      if (line.stroke.color == color && line.stroke.style == style) found.push_back(line.points);
    }
    return found;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& drawn : recorder_.All<gdi::DrawString>()) {
      // MakePlain sets empty titles, and these are left out so that tests list visible texts
      // alone.
      if (!drawn.text.empty()) texts.push_back(drawn.text);
    }
    return texts;
  }

  Point PositionOf(std::string_view text) const { return recorder_.Text(text).position; }

  Clicked Click(Point at) const {
    const POINT point{static_cast<int16_t>(at.x), static_cast<int16_t>(at.y)};
    int16_t kind = BGR_PART_NONE;
    Clicked clicked;
    // Missing every part is not an error: the call is expected to return 0 there too, with the
    // kind telling the difference.
    EXPECT_EQ(BGR_GETCLICKEDOBJECT(graph_, &point, &kind, &clicked.series, &clicked.item), 0);
    clicked.kind = kind;
    return clicked;
  }

  static Point CenterOf(const Rect& box) {
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }

  // Members are built in this order, and graph_ needs the manager of storage_, so storage_ has to
  // stay above it.
  kxcore::Storage storage_;
  HGRAPH graph_ = BGR_CREATEGRAPH(nullptr, storage_.Manager(), nullptr, kSize.width, kSize.height);
  support::RecordingDC recorder_;
};

}  // namespace kxchart::test
