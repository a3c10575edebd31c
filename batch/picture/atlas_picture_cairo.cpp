// The error atlas drawn with cairo.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "batch/picture/atlas_picture.h"
#include "batch/picture/cairo_handles.h"
#include "batch/picture/colour_scale.h"
#include "batch/picture/picture_parts.h"

namespace varn::batch {
namespace {

constexpr Rgb kFaultColour = {0.55, 0.55, 0.55};
constexpr double kLeft = 90, kRight = 140, kTop = 50, kBottom = 70;

// Where the atlas goes: the cells fill the box, one cell a grid point, so
// that R1/R2 and log H/R2 are linear across it.
struct AtlasLayout {
  PixelBox map;
  PixelBox bar;
  std::size_t columns;
  std::size_t rows;
  double alpha_low, alpha_step, log_low, log_step;

  double PixelX(double alpha) const {
    return map.left + ((alpha - alpha_low) / alpha_step + 0.5) * map.width / columns;
  }
  double PixelY(double height) const {
    return map.bottom() - ((std::log10(height) - log_low) / log_step + 0.5) * map.height / rows;
  }
  // The corner of cell (column, row) towards lower ratios.
  double CellX(std::size_t column) const { return map.left + column * map.width / columns; }
  double CellY(std::size_t row) const { return map.bottom() - row * map.height / rows; }
};

AtlasLayout LayoutOf(const ErrorAtlas& atlas, PictureSize size) {
  AtlasLayout layout{};
  layout.map = PixelBox{kLeft, kTop, size.width - kLeft - kRight, size.height - kTop - kBottom};
  layout.bar = PixelBox{layout.map.right() + 30, kTop + 20, 22, layout.map.height - 40};
  layout.columns = atlas.grid.columns;
  layout.rows = atlas.grid.rows;
  layout.alpha_low = atlas.plane.alpha_low;
  layout.alpha_step = (atlas.plane.alpha_high - atlas.plane.alpha_low) / (layout.columns - 1.0);
  layout.log_low = std::log10(atlas.plane.height_low);
  layout.log_step = (std::log10(atlas.plane.height_high) - layout.log_low) / (layout.rows - 1.0);
  return layout;
}

std::vector<std::optional<double>> MagnitudesOf(const ErrorAtlas& atlas) {
  std::vector<std::optional<double>> magnitudes;
  for (const AtlasCell& cell : atlas.cells)
    magnitudes.push_back(cell.error ? std::optional<double>(std::fabs(*cell.error)) : std::nullopt);
  return magnitudes;
}

void DrawCells(cairo_t* cr, const AtlasLayout& layout,
               const std::vector<std::optional<double>>& magnitudes, const DecadeScale& decades) {
  // Each cell its own colour: the regimes' edges fall between cells.
  PaintCells(
      cr, layout.map, static_cast<int>(layout.columns), static_cast<int>(layout.rows),
      [&](std::size_t index) {
        const std::optional<double>& error = magnitudes[index];
        return !error ? kFaultColour : ScaleColour(*error > 0 ? decades.At(*error) : 0);
      },
      CAIRO_FILTER_NEAREST, CAIRO_EXTEND_NONE);
}

// The edges between neighbouring cells of different legacy regimes.
void DrawRegimeEdges(cairo_t* cr, const AtlasLayout& layout, const ErrorAtlas& atlas) {
  const auto differ = [](const AtlasCell& a, const AtlasCell& b) {
    return a.regime && b.regime && *a.regime != *b.regime;
  };
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  for (std::size_t row = 0; row < layout.rows; ++row)
    for (std::size_t column = 0; column < layout.columns; ++column) {
      const AtlasCell& cell = atlas.At(column, row);
      if (column + 1 < layout.columns && differ(cell, atlas.At(column + 1, row))) {
        cairo_move_to(cr, layout.CellX(column + 1), layout.CellY(row));
        cairo_line_to(cr, layout.CellX(column + 1), layout.CellY(row + 1));
      }
      if (row + 1 < layout.rows && differ(cell, atlas.At(column, row + 1))) {
        cairo_move_to(cr, layout.CellX(column), layout.CellY(row + 1));
        cairo_line_to(cr, layout.CellX(column + 1), layout.CellY(row + 1));
      }
    }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Each regime's name at the middle of its cells (in the picture's terms).
void NameRegimes(cairo_t* cr, const AtlasLayout& layout, const ErrorAtlas& atlas) {
  constexpr std::array regimes = {Regime::kLong, Regime::kShort, Regime::kFlat, Regime::kWideFlat};
  UseFont(cr, kLabelFontSize);
  for (const Regime regime : regimes) {
    double sum_x = 0, sum_y = 0;
    std::size_t count = 0;
    for (std::size_t row = 0; row < layout.rows; ++row)
      for (std::size_t column = 0; column < layout.columns; ++column)
        if (atlas.At(column, row).regime == regime) {
          sum_x += layout.CellX(column) + 0.5 * layout.map.width / layout.columns;
          sum_y += layout.CellY(row) - 0.5 * layout.map.height / layout.rows;
          ++count;
        }
    if (count == 0) continue;
    const double x = sum_x / count, y = sum_y / count;
    const std::string name = RegimeName(regime);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, name.c_str(), &extents);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_rectangle(cr, x - extents.width / 2 - 4, y - extents.height / 2 - 4, extents.width + 8,
                    extents.height + 8);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    ShowText(cr, name, x, y, 0.5, 0.5);
  }
}

void DrawAxes(cairo_t* cr, const AtlasLayout& layout, const ErrorAtlas& atlas) {
  const PixelBox& box = layout.map;
  DrawFrameAndXMarks(cr, box, ScaleMarks(atlas.plane.alpha_low, atlas.plane.alpha_high, 6),
                     [&](double alpha) { return layout.PixelX(alpha); });
  for (int decade = static_cast<int>(std::ceil(std::log10(atlas.plane.height_low) - 1e-9));
       decade <= static_cast<int>(std::floor(std::log10(atlas.plane.height_high) + 1e-9));
       ++decade) {
    const double height = std::pow(10.0, decade);
    DrawYMark(cr, box, layout.PixelY(height), MarkLabel(height, height));
  }
  NameAxes(cr, box, "R1/R2", "H/R2", 55);
}

void DrawAtlas(cairo_t* cr, const ErrorAtlas& atlas, PictureSize size) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const AtlasLayout layout = LayoutOf(atlas, size);
  const std::vector<std::optional<double>> magnitudes = MagnitudesOf(atlas);
  const DecadeScale decades = DecadesOf(magnitudes);
  DrawCells(cr, layout, magnitudes, decades);
  DrawRegimeEdges(cr, layout, atlas);
  NameRegimes(cr, layout, atlas);
  DrawAxes(cr, layout, atlas);
  DrawDecadeBar(cr, layout.bar, decades, "|L error|");
  char title[160];
  std::snprintf(title, sizeof title,
                "Relative error of the legacy inductance and its regimes (R2 %g m)",
                atlas.plane.R2);
  ShowTitle(cr, title, size);
}

}  // namespace

void WriteAtlasPng(const ErrorAtlas& atlas, PictureSize size, const std::string& path) {
  WritePicturePng([&](cairo_t* cr) { DrawAtlas(cr, atlas, size); }, size, path);
}

void WriteAtlasSvg(const ErrorAtlas& atlas, PictureSize size, const std::string& path) {
  WritePictureSvg([&](cairo_t* cr) { DrawAtlas(cr, atlas, size); }, size, path);
}

}  // namespace varn::batch
