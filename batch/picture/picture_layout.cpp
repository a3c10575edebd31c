#include "batch/picture/picture_layout.h"

#include <algorithm>

namespace varn::batch {
namespace {

// Room for the title above, the x marks and label below, the z marks and
// label on the left, the colour scale with its marks on the right.
constexpr double kTopMargin = 48;
constexpr double kBottomMargin = 64;
constexpr double kLeftMargin = 84;
constexpr double kRightMargin = 124;
constexpr double kScaleBarGap = 18;
constexpr double kScaleBarWidth = 20;

}  // namespace

PictureLayout::PictureLayout(PictureSize size, PlaneBox plane) : plane_(plane) {
  const double room_width = size.width - kLeftMargin - kRightMargin;
  const double room_height = size.height - kTopMargin - kBottomMargin;
  const double x_span = plane.x_high - plane.x_low;
  const double z_span = plane.z_high - plane.z_low;
  pixels_per_metre_ = std::min(room_width / x_span, room_height / z_span);
  map_.width = x_span * pixels_per_metre_;
  map_.height = z_span * pixels_per_metre_;
  map_.left = kLeftMargin + (room_width - map_.width) / 2;
  map_.top = kTopMargin + (room_height - map_.height) / 2;
  scale_bar_.left = map_.right() + kScaleBarGap;
  scale_bar_.top = map_.top;
  scale_bar_.width = kScaleBarWidth;
  scale_bar_.height = map_.height;
}

}  // namespace varn::batch
