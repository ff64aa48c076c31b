// The graph-wide settings and texts.
#include <algorithm>

#include "kernel/saturate.h"
#include "kxchart/graph/graph.h"
#include "kxchart/graph/type_traits.h"

namespace kxchart {
namespace {

// In the order of GraphType.
constexpr TypeTraits kTypeTraits[] = {
    {.family = GraphFamily::Area},
    {.family = GraphFamily::Bar},
    {.family = GraphFamily::Bar, .is3D = 1},
    {.family = GraphFamily::Bar, .has3DObjects = 1},
    {.family = GraphFamily::Bar, .stacked = 1},
    {.family = GraphFamily::Bar, .stacked = 1, .has3DObjects = 1},
    {.family = GraphFamily::Column},
    {.family = GraphFamily::Column, .is3D = 1},
    {.family = GraphFamily::Column, .has3DObjects = 1},
    {.family = GraphFamily::Column, .stacked = 1},
    {.family = GraphFamily::Column, .stacked = 1, .has3DObjects = 1},
    {.family = GraphFamily::Line},
    {.family = GraphFamily::Pie},
    {.family = GraphFamily::Scatter},
    {.family = GraphFamily::Pie, .is3D = 1},
    {.family = GraphFamily::Area, .is3D = 1},
    {.family = GraphFamily::Line, .is3D = 1},
};

// The viewpoint that a change of type puts into the settings, for flat types too.
struct View {
  int16_t elevation;
  int16_t rotation;
  int16_t perspective;
  double depth;
};

constexpr View kUsualView{.elevation = 20, .rotation = -20, .perspective = 2, .depth = 1.0};
constexpr View kPie3DView{.elevation = -60, .rotation = -20, .perspective = 1, .depth = 0.5};

}  // namespace

// The code of the type is the index into the table, so a new type needs its row at the same place.
// The 17 rows serve codes 0 to 16; others give null.
const TypeTraits* TraitsOf(GraphType type) {
  const bool known = CodeOf(type) >= 0 && CodeOf(type) < std::ssize(kTypeTraits);
  return known ? &kTypeTraits[CodeOf(type)] : nullptr;
}

// The added half makes up for the fraction that the conversion cuts off. 0.29 * 100 comes out just
// below 29 in floating point and would otherwise become 28.
int32_t ToPercent(double fraction) { return kernel::Saturate<int32_t>(fraction * 100 + 0.5); }

// Marks the graph at the call, before the caller has written anything. Code that only reads should
// use settings().
GraphSettings& Graph::ChangeSettings() {
  MarkChanged();
  return settings_;
}

bool Graph::AllowsOverlap() const {
  // Goes by the type and not the family, so stacked and three-dimensional bars and columns are
  // excluded.
  return settings_.type == GraphType::Bar || settings_.type == GraphType::Column;
}

bool Graph::AllowsOverlays() const {
  // Leaves the area, bar and column families.
  return family() != GraphFamily::Line && !IsPie() && !IsScatter();
}

Result Graph::SetGraphType(GraphType type) {
  if (type == settings_.type) return kUnchanged;
  MarkChanged();
  grid_.DestroyExpressionGrid();
  // Needs both the old and the new type, so it has to stand before the new one is stored. The
  // category axis changes its format on the way into a scatter graph and on the way out.
  if (type == GraphType::Scatter || settings_.type == GraphType::Scatter) {
    categoryAxis_.valueTexts().SetDisplayFormat(kGeneralFormat, DataType::Default);
  }
  settings_.type = type;
  ApplyTypeDefaults();
  for (int32_t position = 1; position <= SeriesCount(); ++position) {
    SeriesAt(position)->ApplyTypeDefaults(position);
  }
  // Comes last, so that sample data are made for the new type with its defaults in place. Without
  // built-in data it does nothing.
  RegenerateSampleData();
  return kDone;
}

void Graph::ApplyTypeDefaults() {
  const TypeTraits* traits = TraitsOf(settings_.type);
  // An unknown type keeps the family, flags and view of the type before it.
  if (traits == nullptr) return;
  settings_.family = traits->family;
  settings_.is3D = traits->is3D;
  settings_.stacked = traits->stacked;
  settings_.has3DObjects = traits->has3DObjects;

  // Goes by the type, not the family: a flat pie gets the usual view.
  const View& view = settings_.type == GraphType::Pie3D ? kPie3DView : kUsualView;
  settings_.elevation = view.elevation;
  settings_.rotation = view.rotation;
  settings_.perspective = view.perspective;
  settings_.depth = view.depth;

  // A hidden legend stays hidden through changes of type, but any other position gives way to the
  // default of the new family.
  if (legend_.position != LegendPosition::None) {
    legend_.position = IsPie() ? LegendPosition::Left : LegendPosition::Bottom;
  }
  // Reads family(), so it depends on the family having been stored above.
  legend_.texts.SetDisplayExpression(DefaultExpression(TextKind::Legend, family()));
  for (GraphAxis* axis : Axes()) axis->ApplyOrientationDefaults();
}

Result Graph::Set3D(int16_t is3D) {
  const TypeTraits* traits = TraitsOf(settings_.type);
  // Asks the type's row and not the current flag, so a three-dimensional type that was made flat
  // can be raised again. Zero is accepted for any type.
  if (is3D != 0 && (traits == nullptr || traits->is3D == 0)) return kBadArgument;
  ChangeSettings().is3D = is3D;
  return kDone;
}

Result Graph::SetOverlap(int32_t percent) {
  // A refusal leaves the graph unmarked.
  return AllowsOverlap() ? SetClamped(settings_.overlap, percent, kOverlapPercents) : kBadArgument;
}

Result Graph::SetGap(int32_t percent) { return SetClamped(settings_.gap, percent, kGapPercents); }

Result Graph::SetDepth(int32_t percent) {
  return SetClamped(settings_.depth, percent, kDepthPercents);
}

Result Graph::SetElevation(int32_t degrees) {
  return SetClamped(settings_.elevation, degrees, kViewAngles);
}

Result Graph::SetRotation(int32_t degrees) {
  return SetClamped(settings_.rotation, degrees, kViewAngles);
}

Result Graph::SetPerspective(int32_t perspective) {
  return SetClamped(settings_.perspective, perspective, kPerspectives);
}

Result Graph::SetClamped(int16_t& setting, int32_t value, SettingRange range) {
  MarkChanged();
  // Clamps before narrowing: 70000 would wrap to 4464 as int16_t, but for a perspective it first
  // becomes 100. Every range passed in must therefore fit int16_t.
  setting = static_cast<int16_t>(std::clamp(value, range.lowest, range.highest));
  return setting == value ? kDone : kClamped;
}

// Clamps the whole percentage in a temporary and converts afterwards, so rounding of the fraction
// cannot affect the result. A gap of 1200 becomes 999, is stored as 9.99 and answers kClamped.
Result Graph::SetClamped(double& fraction, int32_t percent, SettingRange range) {
  int16_t clamped = 0;
  const Result result = SetClamped(clamped, percent, range);
  fraction = ToFraction(clamped);
  return result;
}

void Graph::SetLegendPosition(LegendPosition position) {
  legend_.position = position;
  MarkChanged();
}

Result Graph::SetColor(FillRole role, ColorValue color) {
  MarkChanged();
  const Result result = OwnColorSet().Of(role).SetColor(color);
  // Must follow the change of colour, as the sample data are made from the new one. They do not
  // depend on the shade.
  if (role != FillRole::Shade) RegenerateSampleData();
  return result;
}

TextAttributes* Graph::TextAttributesOf(TextKind kind) {
  switch (kind) {
    case TextKind::Graph:
    case TextKind::Legend: return &legend_.texts;
    case TextKind::Title: return &title_.attributes();
    case TextKind::SeriesLabel: return &seriesAxis_.label().attributes();
    case TextKind::CategoryLabel: return &categoryAxis_.label().attributes();
    case TextKind::ValueLabel: return &valueAxis_.label().attributes();
    case TextKind::SeriesTicks: return &seriesAxis_.valueTexts();
    case TextKind::CategoryTicks: return &categoryAxis_.valueTexts();
    case TextKind::ValueTicks: return &valueAxis_.valueTexts();
    case TextKind::PieLabels: return &pieTexts_;
  }
  // Reached only by a number that is no enumerator. The switch has no default, so a compiler can
  // warn when a new kind is left out.
  return nullptr;
}

Result Graph::SetDisplayAttributes(TextKind kind, const DisplayAttributes& record) {
  TextAttributes* attributes = TextAttributesOf(kind);
  if (attributes == nullptr) return kBadArgument;
  attributes->SetDisplayAttributes(record);
  // The record may have brought an empty expression, which is replaced by the default for the
  // family.
  LoadMissingDefaultExpressions();
  MarkChanged();
  return kDone;
}

void Graph::LoadMissingDefaultExpressions() {
  for (const TextKind kind : kDisplayFieldKinds) {
    // Dereferences without a check, so TextAttributesOf must know each kind in kDisplayFieldKinds.
    TextAttributes& attributes = *TextAttributesOf(kind);
    if (attributes.expression().empty()) {
      attributes.SetDisplayExpression(DefaultExpression(kind, family()));
    }
  }
}

void Graph::SetTitle(std::string_view text) {
  // Must be settled before the text is replaced, because FitsTitleRoom measures the current title
  // against the new one. If a change is pending, a full paint is due anyway.
  const bool inPlace = painted && !changed_ && picture != nullptr && FitsTitleRoom(text);
  title_.SetFromText(text);
  grid_.UpdateText(GridColumn::Title, title_.text());
  if (inPlace) grid_.PutGraphValuesInGrid();  // A dialog may have used the grid since the paint.
  // RedrawTitle is tried only when the title fits in place. If it finds no bitmap, the graph is
  // marked for a full paint after all.
  if (!inPlace || !picture->RedrawTitle()) MarkChanged();
}

bool Graph::FitsTitleRoom(std::string_view text) {
  const gdi::Owned screen(gdi::CreateScreenDC());
  // The screen serves as both contexts of the pair, because nothing is drawn and only the two
  // extents are compared.
  const DcPair dcs{screen.get(), screen.get()};
  TextAttributes& attributes = title_.attributes();
  return attributes.RotatedExtent(dcs, text) == attributes.RotatedExtent(dcs, title_.text());
}

void Graph::SetAxisLabelText(GraphAxis& axis, std::string_view text) {
  axis.label().SetFromText(text);
  grid_.UpdateText(LabelColumnOf(axis.axisKind()), axis.label().text());
  MarkChanged();
}

// The code of the kind is the index into Axes(), so that array must keep the order of AxisKind.
GraphAxis* Graph::GetAxis(AxisKind kind) {
  const bool known = kind >= AxisKind::Series && kind <= AxisKind::Value;
  return known ? Axes()[CodeOf(kind)] : nullptr;
}

}  // namespace kxchart
