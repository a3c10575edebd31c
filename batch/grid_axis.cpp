#include "batch/grid_axis.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "batch/typed_cell.h"

namespace varn::batch {
namespace {

constexpr std::size_t kMaxPoints = 10000;
constexpr std::size_t kPointsOnLongerAxis = 81;
constexpr std::size_t kFewestDefaultPoints = 21;

Real32 ReadCoordinate(std::string_view text, std::string_view whole) {
  const TypedCell cell = ReadTypedCell(text);
  if (cell.ok()) return cell.value;
  const char* reason = cell.error == kOverflow ? "is beyond the 32-bit range" : "is not a number";
  throw std::invalid_argument("\"" + std::string(whole) + "\": \"" + std::string(text) + "\" " +
                              reason + " (error " + std::to_string(cell.error) + ")");
}

// An odd count of points for `half_span` on either side of 0 at `step`.
std::size_t SymmetricCount(long double half_span, long double step) {
  const auto halves = static_cast<std::size_t>(std::llround(half_span / step));
  return std::max(2 * halves + 1, kFewestDefaultPoints);
}

GridAxis SymmetricAxis(long double half_span, std::size_t count) {
  // Radii near the top of the 32-bit range would put the grid beyond it.
  half_span = std::min(half_span, static_cast<long double>(FLT_MAX));
  GridAxis axis;
  axis.first = Ext(-half_span);
  axis.last = Ext(half_span);
  axis.count = count;
  return axis;
}

}  // namespace

Real32 GridAxis::At(std::size_t i) const {
  const int index = static_cast<int>(i);
  const int intervals = static_cast<int>(count) - 1;
  return first + ((last - first) * index) / intervals;
}

GridAxis ParseGridAxis(std::string_view text) {
  const std::size_t colon1 = text.find(':');
  const std::size_t colon2 = colon1 == std::string_view::npos ? colon1 : text.find(':', colon1 + 1);
  if (colon2 == std::string_view::npos)
    throw std::invalid_argument("\"" + std::string(text) + "\" is not MIN:MAX:COUNT");
  GridAxis axis;
  axis.first = ReadCoordinate(text.substr(0, colon1), text);
  axis.last = ReadCoordinate(text.substr(colon1 + 1, colon2 - colon1 - 1), text);
  const std::string_view count = text.substr(colon2 + 1);
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), axis.count);
  if (error != std::errc() || end != count.data() + count.size() || axis.count < 2 ||
      axis.count > kMaxPoints)
    throw std::invalid_argument("\"" + std::string(text) +
                                "\": COUNT must be a whole number from 2 to " +
                                std::to_string(kMaxPoints));
  if (!(axis.first < axis.last))
    throw std::invalid_argument("\"" + std::string(text) + "\": MIN must be less than MAX");
  return axis;
}

Grid DefaultGrid(const DesignState& design) {
  const long double radius = std::max(std::fabs(static_cast<long double>(design.R1.f())),
                                      std::fabs(static_cast<long double>(design.R2.f())));
  const long double half_x = 2 * radius;
  const long double half_z = std::fabs(static_cast<long double>(design.H.f())) / 2 + radius;
  const long double step = 2 * std::max(half_x, half_z) / (kPointsOnLongerAxis - 1);
  return Grid{SymmetricAxis(half_x, SymmetricCount(half_x, step)),
              SymmetricAxis(half_z, SymmetricCount(half_z, step))};
}

}  // namespace varn::batch
