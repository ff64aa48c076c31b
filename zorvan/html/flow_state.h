// Where a walk over an element list stands.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zorvan/html/element.h"

namespace zorvan {

inline constexpr int kPlainLeading = 3;
inline constexpr int kFormLeading = 10;

enum class Typeface : uint8_t {
  Normal,
  Fixed,
  Header1,
  Header2,
  Header3,
  Header4,
  Header5,
  Header6
};

/// One of the view's fonts, and how a run of text varies it.
struct FontStyle {
  Typeface face = Typeface::Normal;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int16_t sizeDelta = 0;  ///< In points.
};

/// All that the cells of a table take from the text around it. Nothing passes the other way.
struct InheritedStyle {
  bool bold = false;
  bool italic = false;
  int leading = kPlainLeading;

  InheritedStyle ForCell(bool isHeader) const { return {bold || isHeader, italic, leading}; }
  auto operator<=>(const InheritedStyle&) const = default;
};

enum class LineState : uint8_t { HasContent, Fresh, AfterGap };
enum class ListKind : uint8_t { None, Bullets, Numbers };

struct ListState {
  /// Deeper lists share the last counter.
  static constexpr int kCountedLevels = 10;

  ListKind kind = ListKind::None;
  int depth = -1;
  std::array<int, kCountedLevels> counters{};
  bool ended = false;  ///< A list has ended since the last item began.
  bool labelDone = false;
  int lastLabelledDepth = 0;
  int lastLabelledCounter = 0;

  size_t Level() const { return static_cast<size_t>(std::clamp(depth, 0, kCountedLevels - 1)); }
  int& Counter() { return counters[Level()]; }
};

/// Positions are from the corner of the area being filled, before any centring.
struct FlowState {
  Coord x = 0;
  Coord indent = 0;
  Coord lineTop = 0;
  Coord m_lineHeight = 0;
  Coord belowText = 0;
  LineState line = LineState::Fresh;
  uint32_t block = 0;  ///< The forced breaks so far.
  int leading = kPlainLeading;
  int m_centerDepth = 0;
  FontStyle m_currentFont;
  ListState list;
  bool inTitle = false;
  bool inPlainText = false;
  bool inPre = false;
  bool afterFont = false;  ///< A font tag parts no words: the next run joins on as it is written.
};

/// What the painter knows besides. Positions are page coordinates.
struct PaintState {
  Coord lineOrigin = 0;  ///< Where x is 0 on this line.
  Coord drift = 0;       ///< How much lower this block is painted than it was laid out.
  Coord inkBottom = 0;   ///< Nothing so far reaches below this.
  HtmlAnchor* anchor = nullptr;
  bool anchorIsEmpty = false;    ///< Nothing has been placed in it yet.
  bool anchorIsSettled = false;  ///< Its rectangle already ends with the last thing placed.
  bool linkColor = false;
};

/// The painter's whole state before one element, from which a later paint can carry on.
struct PaintCheckpoint {
  size_t element = 0;
  FlowState flow;
  PaintState paint;
};

/// What the last full paint left for partial ones. Short lists have no checkpoints.
using PaintCache = std::unordered_map<const ElementList*, std::vector<PaintCheckpoint>>;

}  // namespace zorvan
