#pragma once
// The zooms the viewer shows pages at, as factors (1.0 = 100 %).

namespace widget {

inline constexpr double kMinZoom = 0.1;
inline constexpr double kMaxZoom = 8.0;

}  // namespace widget
