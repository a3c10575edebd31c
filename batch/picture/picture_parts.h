#pragma once
// The drawing pieces the pictures share (cairo): text, the grid of coloured
// cells, the frame and marks of the axes, the title, the colour gradient of a
// scale bar, and the scale of decades with its bar.
#include <cairo.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/picture/colour_scale.h"
#include "batch/picture/picture_layout.h"
#include "batch/picture/picture_size.h"

namespace varn::batch {

inline constexpr double kMarkFontSize = 12;
inline constexpr double kLabelFontSize = 14;
inline constexpr double kMarkLength = 5;

// Text with its anchor at (x, y); align_x and align_y from 0 (left, top) to
// 1 (right, bottom).
void ShowText(cairo_t* cr, const std::string& text, double x, double y, double align_x,
              double align_y);

void UseFont(cairo_t* cr, double size);

// The title centred along the top of a picture of `size`.
void ShowTitle(cairo_t* cr, const std::string& title, PictureSize size);

// A grid of columns x rows cells painted over `box` (clipped to it), one pixel
// a cell scaled up, its top row the grid's last. `colour` gives the cell at
// index row * columns + column, rows counted from the bottom. `filter` decides
// whether neighbouring cells blend (a field) or keep their edges (an atlas of
// regimes), `extend` what lies beyond the outermost cells' middles. Throws
// CairoFailure when the cells' surface cannot be made.
using CellColour = std::function<Rgb(std::size_t index)>;
void PaintCells(cairo_t* cr, const PixelBox& box, int columns, int rows, const CellColour& colour,
                cairo_filter_t filter, cairo_extend_t extend);

// The frame of `box` and the marks under it at `marks` (placed by `pixel_x`),
// labelled with the digits the marks' spacing needs; the mark font is left
// chosen for the marks beside it.
using PixelOf = std::function<double(double)>;
void DrawFrameAndXMarks(cairo_t* cr, const PixelBox& box, const std::vector<double>& marks,
                        const PixelOf& pixel_x);

// One mark left of `box` at height `py`, with its label.
void DrawYMark(cairo_t* cr, const PixelBox& box, double py, const std::string& label);

// The axes' names: x's under its marks, y's turned upright `y_offset` left of
// the box.
void NameAxes(cairo_t* cr, const PixelBox& box, const std::string& x_name,
              const std::string& y_name, double y_offset);

// ScaleColour from 0 at the bottom of `bar` to 1 at its top, framed.
void DrawGradient(cairo_t* cr, const PixelBox& bar);

// A logarithmic scale of whole decades, 10^low to 10^high.
struct DecadeScale {
  int low = -6;
  int high = 0;
  // 0 at 10^low, 1 at 10^high (beyond them when the value is).
  double At(double value) const;
};

// Whole decades from below the smallest positive value to above the largest,
// at most kMostDecades of them (smaller values take the lowest colour), and
// at least one. 1e-6 to 1 when there is no positive value.
inline constexpr int kMostDecades = 6;
DecadeScale DecadesOf(const std::vector<std::optional<double>>& values);

// The gradient with a mark at every decade, labelled as its power of ten, and
// `label` above it.
void DrawDecadeBar(cairo_t* cr, const PixelBox& bar, const DecadeScale& decades,
                   std::string_view label);

// A picture drawn by `draw` on a transparent surface of `size`, written whole to
// `path` as PNG or SVG. Throws std::runtime_error when it cannot be drawn (out
// of memory) or written.
using PictureDrawing = std::function<void(cairo_t*)>;
void WritePicturePng(const PictureDrawing& draw, PictureSize size, const std::string& path);
void WritePictureSvg(const PictureDrawing& draw, PictureSize size, const std::string& path);

}  // namespace varn::batch
