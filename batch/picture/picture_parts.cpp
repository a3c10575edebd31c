#include "batch/picture/picture_parts.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>

#include "batch/picture/cairo_handles.h"
#include "batch/picture/colour_scale.h"
#include "batch/whole_file.h"

namespace varn::batch {
namespace {

constexpr const char* kFont = "DejaVu Sans";

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw CairoFailure(status);
}

void Draw(cairo_surface_t* surface, const PictureDrawing& draw) {
  const Context cr = UsableContext(cairo_create(surface));
  draw(cr.get());
  Check(cairo_status(cr.get()));
}

// Cairo's stream writer: the bytes go to the WholeFile.
cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<WholeFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                               : CAIRO_STATUS_WRITE_ERROR;
}

// Puts the file in place once cairo has written it all. A write that
// failed is told by its own reason, before cairo's word for it.
void Finish(WholeFile& file, cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS && !file.failed()) throw CairoFailure(status);
  file.Commit();
}

}  // namespace

void ShowText(cairo_t* cr, const std::string& text, double x, double y, double align_x,
              double align_y) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_move_to(cr, x - extents.x_bearing - extents.width * align_x,
                y - extents.y_bearing - extents.height * align_y);
  cairo_show_text(cr, text.c_str());
}

void UseFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

void DrawGradient(cairo_t* cr, const PixelBox& bar) {
  const Pattern gradient = UsablePattern(cairo_pattern_create_linear(0, bar.bottom(), 0, bar.top));
  constexpr int kStops = 32;
  for (int i = 0; i <= kStops; ++i) {
    const double t = static_cast<double>(i) / kStops;
    const Rgb colour = ScaleColour(t);
    cairo_pattern_add_color_stop_rgb(gradient.get(), t, colour.red, colour.green, colour.blue);
  }
  cairo_rectangle(cr, bar.left, bar.top, bar.width, bar.height);
  cairo_set_source(cr, gradient.get());
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

double DecadeScale::At(double value) const { return (std::log10(value) - low) / (high - low); }

DecadeScale DecadesOf(const std::vector<std::optional<double>>& errors) {
  double smallest = INFINITY;
  double largest = 0;
  for (const std::optional<double>& error : errors)
    if (error && *error > 0) {
      smallest = std::min(smallest, *error);
      largest = std::max(largest, *error);
    }
  if (!(largest > 0)) return DecadeScale{};
  DecadeScale scale;
  scale.high = static_cast<int>(std::ceil(std::log10(largest)));
  scale.low =
      std::max(static_cast<int>(std::floor(std::log10(smallest))), scale.high - kMostDecades);
  if (scale.low >= scale.high) scale.low = scale.high - 1;
  return scale;
}

void DrawDecadeBar(cairo_t* cr, const PixelBox& bar, const DecadeScale& decades,
                   std::string_view label) {
  DrawGradient(cr, bar);
  UseFont(cr, kMarkFontSize);
  for (int decade = decades.low; decade <= decades.high; ++decade) {
    const double t = static_cast<double>(decade - decades.low) / (decades.high - decades.low);
    const double py = bar.bottom() - t * bar.height;
    cairo_move_to(cr, bar.right(), py);
    cairo_line_to(cr, bar.right() + kMarkLength, py);
    cairo_stroke(cr);
    ShowText(cr, "1e" + std::to_string(decade), bar.right() + kMarkLength + 4, py, 0, 0.5);
  }
  UseFont(cr, kLabelFontSize);
  ShowText(cr, std::string(label), bar.left, bar.top - 8, 0, 1);
}

void WritePicturePng(const PictureDrawing& draw, PictureSize size, const std::string& path) {
  try {
    const Surface surface =
        UsableSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height));
    Draw(surface.get(), draw);
    WholeFile file(path);
    Finish(file, cairo_surface_write_to_png_stream(surface.get(), WriteBytes, &file));
  } catch (const CairoFailure& failure) {
    throw std::runtime_error("cannot write " + path + ": " + failure.what());
  }
}

void WritePictureSvg(const PictureDrawing& draw, PictureSize size, const std::string& path) {
  try {
    WholeFile file(path);
    const Surface surface = UsableSurface(
        cairo_svg_surface_create_for_stream(WriteBytes, &file, size.width, size.height));
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    Draw(surface.get(), draw);
    // The file is written out as the surface is finished.
    cairo_surface_finish(surface.get());
    Finish(file, cairo_surface_status(surface.get()));
  } catch (const CairoFailure& failure) {
    throw std::runtime_error("cannot write " + path + ": " + failure.what());
  }
}

}  // namespace varn::batch
