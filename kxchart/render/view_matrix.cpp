/*
 * Builds the view of a 3D graph and maps its points to the screen. Build combines centring,
 * flipping, scaling and two rotations into one matrix, and also stores the centre and depth values
 * that Apply needs for the perspective. Build must therefore run before Apply. Vertices are row
 * vectors: in a product the left matrix acts first, and the last row holds the translation.
 */
#include "kxchart/render/view_matrix.h"

#include <cmath>

namespace kxchart {
namespace {

constexpr double kLargestScale = 0.8;
constexpr double kAllowedOverhang = 1.3;
constexpr double kNeutralPerspective = 25;

/// The scale at which a side of this length, turned into the depth, still fits.
double ScaleToFit(double length, double depth, double angle) {
  const double turned = std::abs(length * std::cos(angle)) + std::abs(depth * std::sin(angle));
  // A length and depth of 100 at 45 degrees turn into about 141, which gives 0.92. As Build starts
  // from 0.8, the result counts only once the turned side exceeds 1.625 times its length.
  return turned > length ? kAllowedOverhang * length / turned : 1.0;
}

}  // namespace

ViewMatrix::Matrix ViewMatrix::Multiply(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (size_t row = 0; row < product.size(); ++row) {
    for (size_t column = 0; column < product.size(); ++column) {
      for (size_t i = 0; i < product.size(); ++i) product[row][column] += a[row][i] * b[i][column];
    }
  }
  return product;
}

void ViewMatrix::Build(const ViewSettings& settings) {
  center_ = settings.center;
  viewDepth_ = static_cast<double>(settings.depth) * settings.area.width / 100;
  halfDepth_ = settings.depth / 2.0;
  // 0 has the same effect as the neutral 25, and 50 doubles the perspective.
  perspective_ = settings.perspective == 0 ? 1.0 : settings.perspective / kNeutralPerspective;

  const double tilt = -settings.elevation * kFullCircle / 360;
  const double turn = settings.rotation * kFullCircle / 360;
  scale_ = kLargestScale;
  if (settings.shrinkToFit) {
    scale_ = std::min({scale_, ScaleToFit(settings.area.height, viewDepth_, tilt),
                       ScaleToFit(settings.area.width, viewDepth_, turn)});
  }

  // clang-format off
  const Matrix toCenter = {{{1, 0, 0, 0},
                            {0, 1, 0, 0},
                            {0, 0, 1, 0},
                            {-1.0 * center_.x, -1.0 * center_.y, -halfDepth_, 1}}};
  // Screen y grows downward, so it is flipped here and subtracted again in Apply.
  const Matrix flipAndScale = {{{scale_, 0, 0, 0},
                                {0, -scale_, 0, 0},
                                {0, 0, scale_, 0},
                                {0, 0, 0, 1}}};
  const Matrix aboutX = {{{1, 0, 0, 0},
                          {0, std::cos(tilt), std::sin(tilt), 0},
                          {0, -std::sin(tilt), std::cos(tilt), 0},
                          {0, 0, 0, 1}}};
  const Matrix aboutY = {{{std::cos(turn), 0, std::sin(turn), 0},
                          {0, 1, 0, 0},
                          {-std::sin(turn), 0, std::cos(turn), 0},
                          {0, 0, 0, 1}}};
  // clang-format on
  view_ = Multiply(toCenter, Multiply(flipAndScale, Multiply(aboutX, aboutY)));
}

Point3 ViewMatrix::Apply(Point3 vertex) const {
  const auto turned = [&](size_t axis) {
    return vertex.x * view_[0][axis] + vertex.y * view_[1][axis] + vertex.z * view_[2][axis] +
           view_[3][axis];
  };
  const double z = turned(2);
  // Divides more the farther back a point lies, and never by less than 1, so nothing is enlarged.
  // With a half depth of 50, a view depth of 100, a perspective of 1 and z 50, the divisor is 3.
  // Without depth there is no perspective, which also avoids dividing by zero.
  const double divisor =
      viewDepth_ == 0 ? 1.0 : std::max(1.0, (halfDepth_ + z) / viewDepth_ * perspective_ * 2 + 1);
  // z is returned undivided, as it serves for the depth order and not for a position on the
  // screen.
  return {Round(center_.x + turned(0) / divisor), Round(center_.y - turned(1) / divisor), Round(z)};
}

}  // namespace kxchart
