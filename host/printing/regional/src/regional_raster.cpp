#include "pantrova/printing/regional_raster.h"

#include <memory>

#include <pango/pangocairo.h>

#include "dot_packing.h"

namespace pantrova::printing {

namespace {

constexpr int kNarrowPaperMaxMm = 58;
constexpr int kNarrowHeadDots = 384;
constexpr int kWideHeadDots = 576;
constexpr int kTextPx = 24;
constexpr int kLargeTextPx = 34;
// The first family is what counters on Windows have; the others are fallbacks.
constexpr char kFontFamilies[] = "Nirmala UI,Noto Sans,Mangal,sans-serif";

struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct LayoutUnref {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct FontDescriptionFree {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
struct FontOptionsDestroy {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};

using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using Context = std::unique_ptr<cairo_t, ContextDestroy>;
using Layout = std::unique_ptr<PangoLayout, LayoutUnref>;

int fontPx(bool large) { return large ? kLargeTextPx : kTextPx; }

// Grey antialiasing whatever the desktop asks for: coloured subpixel fringes
// would threshold unevenly on the red channel.
void useGreyAntialiasing(PangoLayout* layout) {
  std::unique_ptr<cairo_font_options_t, FontOptionsDestroy> options(cairo_font_options_create());
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options.get());
  pango_layout_context_changed(layout);
}

Layout lineLayout(cairo_t* cr, std::string_view utf8Text, bool large) {
  Layout layout(pango_cairo_create_layout(cr));
  useGreyAntialiasing(layout.get());
  std::unique_ptr<PangoFontDescription, FontDescriptionFree> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), kFontFamilies);
  pango_font_description_set_absolute_size(font.get(), fontPx(large) * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  pango_layout_set_text(layout.get(), utf8Text.data(), static_cast<int>(utf8Text.size()));
  return layout;
}

// At the left edge, squeezed horizontally when wider than the canvas. The ink
// rather than the line box is centred vertically: Indic fonts reserve a deep
// descent for marks below the letters, which would push most text to the top.
void drawCentred(cairo_t* cr, PangoLayout* layout, const PangoRectangle& ink,
                 const PangoRectangle& logical, int widthDots, int rows) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, 0, (rows - ink.height) / 2.0 - ink.y);
  if (logical.width > widthDots) cairo_scale(cr, static_cast<double>(widthDots) / logical.width, 1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // No pango_cairo_update_layout here: laid out again under the squeeze, the
  // glyphs would narrow but keep their full advances and run off the canvas.
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout);
}

}  // namespace

int printHeadDots(int paperWidthMm) {
  return paperWidthMm <= kNarrowPaperMaxMm ? kNarrowHeadDots : kWideHeadDots;
}

int regionalLineRows(bool large) { return (fontPx(large) * 135 + 99) / 100 + 4; }

std::optional<RegionalBitmap> rasteriseRegionalLine(std::string_view utf8Text, bool large,
                                                    int paperWidthMm) {
  if (!g_utf8_validate(utf8Text.data(), static_cast<gssize>(utf8Text.size()), nullptr)) {
    return std::nullopt;
  }
  const int widthDots = printHeadDots(paperWidthMm);
  const int rows = regionalLineRows(large);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, widthDots, rows));
  Context cr(cairo_create(surface.get()));
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;

  const Layout layout = lineLayout(cr.get(), utf8Text, large);
  if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) return std::nullopt;
  PangoRectangle ink;
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
  if (ink.width <= 0 || ink.height <= 0) return std::nullopt;

  drawCentred(cr.get(), layout.get(), ink, logical, widthDots, rows);
  cairo_surface_flush(surface.get());
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return internal::packDarkDots(cairo_image_surface_get_data(surface.get()),
                                cairo_image_surface_get_stride(surface.get()), widthDots, rows);
}

}  // namespace pantrova::printing
