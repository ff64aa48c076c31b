#pragma once

#include <array>

#include "kxchart/render/geometry.h"

namespace kxchart {

struct ViewSettings {
  Size area;  ///< The room that the turned plot should fit.
  int32_t depth = 0;
  Point center;
  int elevation = 0;  ///< Elevation and rotation are degrees.
  int rotation = 0;
  int perspective = 0;
  bool shrinkToFit = true;
};

/// Projects the plot's space onto the picture: scaled and turned about the centre of the plot, and
/// drawn towards that centre the deeper it lies.
class ViewMatrix {
 public:
  void Build(const ViewSettings& settings);

  /// The position in the picture, with a z that grows away from the viewer.
  Point3 Apply(Point3 vertex) const;

  /// How much smaller than the model the picture is, perspective aside.
  double GetScale() const { return scale_; }

 private:
  /// Row vectors are multiplied on the left.
  using Matrix = std::array<std::array<double, 4>, 4>;

  static Matrix Multiply(const Matrix& a, const Matrix& b);

  Matrix view_{};
  Point center_;
  double viewDepth_ = 0;
  double halfDepth_ = 0;
  double perspective_ = 0;
  double scale_ = 0;
};

}  // namespace kxchart
