#pragma once
// Cairo objects that are destroyed however the drawing ends, and made only
// when cairo could make them: cairo hands back an object in an error state
// (an image surface without pixels) rather than nothing, so its status is
// looked at before it is used.
#include <cairo.h>

#include <memory>
#include <stdexcept>

namespace varn::batch {

// What cairo could not do, as its own words for `status`.
class CairoFailure : public std::runtime_error {
 public:
  explicit CairoFailure(cairo_status_t status)
      : std::runtime_error(cairo_status_to_string(status)), status_(status) {}
  cairo_status_t status() const { return status_; }

 private:
  cairo_status_t status_;
};

struct SurfaceDestroyer {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroyer {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct PatternDestroyer {
  void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroyer>;
using Context = std::unique_ptr<cairo_t, ContextDestroyer>;
using Pattern = std::unique_ptr<cairo_pattern_t, PatternDestroyer>;

// Each takes what a cairo constructor returned and throws CairoFailure (having
// destroyed it) when it is in an error state.
inline Surface UsableSurface(cairo_surface_t* made) {
  Surface surface(made);
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) throw CairoFailure(status);
  return surface;
}

inline Context UsableContext(cairo_t* made) {
  Context cr(made);
  const cairo_status_t status = cairo_status(cr.get());
  if (status != CAIRO_STATUS_SUCCESS) throw CairoFailure(status);
  return cr;
}

inline Pattern UsablePattern(cairo_pattern_t* made) {
  Pattern pattern(made);
  const cairo_status_t status = cairo_pattern_status(pattern.get());
  if (status != CAIRO_STATUS_SUCCESS) throw CairoFailure(status);
  return pattern;
}

}  // namespace varn::batch
