#include "kxchart/graph/colors.h"

#include <array>
#include <utility>

#include "gdi/color.h"

namespace kxchart {
namespace {

using gdi::Rgb;

constexpr std::array kSeriesPalette{
    Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(0, 0, 255),   Rgb(255, 255, 0),
    Rgb(0, 255, 255),   Rgb(255, 0, 255), Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(0, 0, 128),
    Rgb(128, 128, 0),   Rgb(0, 128, 128), Rgb(128, 0, 128), Rgb(192, 0, 192),
};

}  // namespace

ColorValue DefaultSeriesColor(int32_t position) {
  const auto index = position % std::ssize(kSeriesPalette);
  return index < 0 ? gdi::kBlack : kSeriesPalette[index];
}

Result GraphColor::SetColor(ColorValue color) {
  // A caller who hands back the colour as it was reported has RGB where the index of a system
  // colour belongs, so that value must not be resolved again.
  const ColorValue present = Refresh();
  if (color == present) return kUnchanged;
  color_ = color;
  return Refresh() == present ? kUnchanged : kDone;
}

const GraphColor& ColorSet::Of(FillRole role) const {
  switch (role) {
    case FillRole::Back: return back;
    case FillRole::Shade: return shade;
    default: return color;
  }
}

GraphColor& ColorSet::Of(FillRole role) {
  return const_cast<GraphColor&>(std::as_const(*this).Of(role));
}

Result ColorSet::SetFillPattern(int32_t newPattern) {
  return std::exchange(pattern, newPattern) == newPattern ? kUnchanged : kDone;
}

ColorSet& AttributeHolder::OwnColorSet() {
  if (shared_ != nullptr) own_ = *std::exchange(shared_, nullptr);
  return own_;
}

void AttributeHolder::ShareColorSet(const ColorSet& colors) {
  if (&colors != &own_) shared_ = &colors;
}

}  // namespace kxchart
