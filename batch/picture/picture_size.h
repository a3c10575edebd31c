#pragma once
// The size of a field picture in pixels.
#include <string_view>

namespace varn::batch {

struct PictureSize {
  int width = 900;
  int height = 800;
};

// "WxH", each from 320 to 8000. Throws std::invalid_argument.
PictureSize ParsePictureSize(std::string_view text);

}  // namespace varn::batch
