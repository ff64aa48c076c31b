/*
 * Draws the program's icons, toolbar pictures and cursors from lists of coloured shapes. Small
 * helpers turn colours and coordinates into shapes, functions such as House and Page combine these
 * into lists, and the public functions at the end pass the lists to user::CreateIcon or
 * user::CreateCursor. A list runs from back to front, so a door must come after the wall it lies
 * on. The handles live in function-local statics shared by all callers, who must not destroy them.
 */
#include "zorvan/res/pictures.h"

#include <map>
#include <utility>

#include "gdi/color.h"
#include "user/icon.h"
#include "zorvan/res/commands.h"

namespace zorvan {
namespace {

using gdi::kBlack;
using gdi::kWhite;
using gdi::Rgb;
using user::Shape;
using Coordinates = std::vector<int>;
using Shapes = std::vector<Shape>;

constexpr gdi::Size kIconSize{32, 32};
// The last row here is 30, so a drawing that reaches y 31, as PageWithArrow does, needs kIconSize.
constexpr gdi::Size kButtonPictureSize{32, 31};

constexpr COLORREF kInk = Rgb(40, 44, 52);
constexpr COLORREF kBlue = Rgb(48, 104, 200);
constexpr COLORREF kSky = Rgb(150, 200, 245);
constexpr COLORREF kGreen = Rgb(48, 150, 72);
constexpr COLORREF kRed = Rgb(200, 56, 48);
constexpr COLORREF kGold = Rgb(248, 204, 72);
constexpr COLORREF kOchre = Rgb(208, 156, 48);
constexpr COLORREF kCream = Rgb(252, 244, 220);
constexpr COLORREF kSteel = Rgb(140, 148, 160);

// Corners are x and y in turn, so their count must be even: {3, 15, 15, 3} would be the points (3,
// 15) and (15, 3).
Shape Polygon(COLORREF fill, Coordinates corners) {
  return {Shape::kPolygon, std::move(corners), fill, kInk};
}
// Edges are left, top, right and bottom: the house wall {7, 14, 24, 27} spans x 7 to 24 and y 14
// to 27.
Shape Box(COLORREF fill, Coordinates edges) { return {Shape::kBox, std::move(edges), fill, kInk}; }
Shape Disc(COLORREF fill, Coordinates edges) {
  return {Shape::kEllipse, std::move(edges), fill, kInk};
}
Shape Dot(COLORREF fill, Coordinates edges) {
  return {Shape::kEllipse, std::move(edges), fill, {}};
}
Shape Stroke(COLORREF color, int width, Coordinates points) {
  return {Shape::kPolyline, std::move(points), {}, color, width};
}

Shapes House() {
  return {Box(kCream, {7, 14, 24, 27}), Polygon(kRed, {3, 15, 15, 3, 16, 3, 28, 15}),
          Box(kOchre, {10, 19, 15, 27}), Box(kSky, {18, 19, 22, 23})};
}

Shapes Folder() {
  return {Polygon(kOchre, {3, 25, 3, 6, 11, 6, 13, 9, 25, 9, 25, 25}),
          Polygon(kGold, {3, 25, 8, 13, 29, 13, 25, 25})};
}

Shapes Globe() {
  return {Disc(kSky, {3, 3, 27, 27}),
          {Shape::kEllipse, {9, 3, 21, 27}, {}, kInk},
          Stroke(kInk, 1, {15, 3, 15, 27}),
          Stroke(kInk, 1, {4, 11, 26, 11}),
          Stroke(kInk, 1, {4, 19, 26, 19})};
}

Shapes Star() {
  return {
      Polygon(kGold, {15, 2, 19, 11, 28, 12, 21, 18, 23, 27, 15, 22, 7, 27, 9, 18, 2, 12, 11, 11})};
}

Shapes StopSign() {
  return {Polygon(kRed, {10, 3, 20, 3, 27, 10, 27, 20, 20, 27, 10, 27, 3, 20, 3, 10}),
          Stroke(kWhite, 4, {9, 15, 21, 15})};
}

// The stroke runs clockwise from (24, 19) and stays open on the right. Its end (22, 8) lies on the
// arrowhead's slanted side from (27, 3) to (16, 14), where x + y is 30, so moving either shape
// alone would part them.
Shapes CircularArrow() {
  return {Stroke(kGreen, 4, {24, 19, 22, 22, 19, 24, 15, 25, 11, 24, 8,  22, 6,  19,
                             5,  15, 6,  11, 8,  8,  11, 6,  15, 5,  19, 6,  22, 8}),
          {Shape::kPolygon, {27, 3, 27, 14, 16, 14}, kGreen, {}}};
}

Shapes Printer() {
  return {Box(kWhite, {9, 3, 22, 12}),       Box(kSteel, {3, 12, 28, 23}),
          Box(kWhite, {8, 19, 23, 28}),      Stroke(kInk, 1, {11, 22, 20, 22}),
          Stroke(kInk, 1, {11, 25, 20, 25}), Dot(kGold, {23, 14, 26, 17})};
}

Shapes InformationSign() {
  return {Disc(kBlue, {3, 3, 27, 27}), Dot(kWhite, {13, 7, 17, 11}),
          Stroke(kWhite, 3, {15, 14, 15, 22})};
}

Shapes QuestionSign() {
  return {Disc(kBlue, {3, 3, 27, 27}), Dot(kWhite, {13, 21, 17, 25}),
          Stroke(kWhite, 3, {11, 11, 12, 9, 15, 8, 18, 9, 19, 11, 18, 14, 15, 16, 15, 18})};
}

Shapes Page() {
  return {Polygon(kWhite, {5, 1, 20, 1, 26, 7, 26, 30, 5, 30}),
          Stroke(kInk, 1, {20, 1, 20, 7, 26, 7}),
          Stroke(kInk, 3, {9, 10, 16, 10}),
          Stroke(kSteel, 1, {8, 16, 23, 16}),
          Stroke(kBlue, 1, {8, 20, 18, 20}),
          Stroke(kSteel, 1, {8, 24, 23, 24})};
}

Shapes PageWithArrow() {
  Shapes shapes = Page();
  // Added last so that the arrow covers the page's lower right corner.
  shapes.push_back(Polygon(kGreen, {15, 21, 23, 21, 23, 17, 31, 24, 23, 31, 23, 27, 15, 27}));
  return shapes;
}

HICON ButtonPicture(Shapes shapes) {
  return user::CreateIcon({kButtonPictureSize, std::move(shapes)});
}

}  // namespace

HICON ProgramIcon() {
  static const HICON icon = user::CreateIcon({kIconSize, PageWithArrow()});
  return icon;
}

HICON DocumentIcon() {
  static const HICON icon = user::CreateIcon({kIconSize, Page()});
  return icon;
}

HICON CommandIcon(int command) {
  // The first call builds the whole map, even when its command has no picture; later calls only
  // search it. Each command may appear once, since the map would drop a second entry and its icon
  // handle would be lost. The back and forward arrows mirror each other by x to 31 - x, so the tip
  // at 3 becomes 28.
  static const std::map<int, HICON> icons = {
      {kGoHome, ButtonPicture(House())},
      {kGoBack,
       ButtonPicture({Polygon(kGreen, {3, 15, 15, 4, 15, 10, 27, 10, 27, 20, 15, 20, 15, 26})})},
      {kGoForward,
       ButtonPicture({Polygon(kGreen, {28, 15, 16, 4, 16, 10, 4, 10, 4, 20, 16, 20, 16, 26})})},
      {framework::kFileOpen, ButtonPicture(Folder())},
      {kOpenSite, ButtonPicture(Globe())},
      {kHotList, ButtonPicture(Star())},
      {kStop, ButtonPicture(StopSign())},
      {kReload, ButtonPicture(CircularArrow())},
      {framework::kPrint, ButtonPicture(Printer())},
      {framework::kAbout, ButtonPicture(InformationSign())},
      {framework::kHelpIndex, ButtonPicture(QuestionSign())},
  };
  const auto found = icons.find(command);
  return found != icons.end() ? found->second : nullptr;
}

HCURSOR LinkCursor() {
  static const HCURSOR cursor =
      user::CreateCursor({kIconSize,
                          {Polygon(kWhite, {6,  1,  7,  0,  9,  0, 10, 1, 10, 7, 13, 7, 16, 8, 19,
                                            10, 19, 17, 17, 22, 7, 22, 1, 13, 2, 11, 4, 11, 6, 13}),
                           Stroke(kInk, 1, {10, 7, 10, 11}), Stroke(kInk, 1, {13, 7, 13, 11}),
                           Stroke(kInk, 1, {16, 8, 16, 12})}},
                         {8, 0});
  return cursor;
}

HCURSOR HelpCursor() {
  // Both strokes below share these points: the white one, 4 wide, goes under the black one, 2
  // wide, and leaves a rim of 1 on each side that shows on dark backgrounds.
  const Coordinates hook = {14, 5, 15, 3, 18, 2, 21, 3, 22, 5, 21, 8, 18, 10, 18, 12};
  static const HCURSOR cursor =
      user::CreateCursor({kIconSize,
                          {Polygon(kWhite, {0, 0, 11, 11, 7, 12, 9, 18, 7, 19, 4, 13, 0, 16}),
                           Stroke(kWhite, 4, hook),
                           Stroke(kBlack, 2, hook),
                           {Shape::kEllipse, {16, 15, 20, 19}, kBlack, kWhite}}},
                         {0, 0});
  return cursor;
}

}  // namespace zorvan
