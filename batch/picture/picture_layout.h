#pragma once
// Where the parts of a field picture go: the map with the same scale along
// x and z (so the winding keeps its shape), centred in the room the margins
// leave, and the colour scale to its right.
#include "batch/picture/picture_size.h"

namespace varn::batch {

struct PixelBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// The part of the x-z plane the map covers, metres.
struct PlaneBox {
  double x_low = 0;
  double x_high = 0;
  double z_low = 0;
  double z_high = 0;
};

class PictureLayout {
 public:
  PictureLayout(PictureSize size, PlaneBox plane);

  const PixelBox& map() const { return map_; }
  const PixelBox& scale_bar() const { return scale_bar_; }
  const PlaneBox& plane() const { return plane_; }
  double PixelsPerMetre() const { return pixels_per_metre_; }

  // z grows upwards in the picture.
  double PixelX(double x) const { return map_.left + (x - plane_.x_low) * pixels_per_metre_; }
  double PixelY(double z) const { return map_.bottom() - (z - plane_.z_low) * pixels_per_metre_; }

 private:
  PlaneBox plane_;
  PixelBox map_;
  PixelBox scale_bar_;
  double pixels_per_metre_ = 1;
};

}  // namespace varn::batch
