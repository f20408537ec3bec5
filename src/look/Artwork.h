#pragma once
// The pictures of the main window, drawn with GDI when the window is made.
#include <string>

#include "ui/Bitmap.h"
#include "ui/ImageButton.h"

namespace artwork {

inline constexpr int headerWidth = 800;
inline constexpr int headerHeight = 70;
inline constexpr int bandHeight = 30;
inline constexpr int navigationWidth = 200;
inline constexpr int navigationHeight = 44;

enum class NavigationIcon { Scan, Quarantine, Monitor, Ignored, Settings, Workshop, Update, Help };
enum class CaptionGlyph { Close, Minimize };

// The header (name, emblem) over the band below it, as the window's top 100 pixels
// show them: frame line included, for labels drawn over it.
ui::Bitmap windowTop(int width, int height);
ui::Bitmap header();
ui::Bitmap headerBand();
// The close and minimise buttons, drawn on the header at the given place.
ui::ButtonPictures captionButton(CaptionGlyph glyph, int headerX, int headerY, int width, int height);
// A button of the left column with its icon and caption.
ui::ButtonPictures navigationButton(NavigationIcon icon, const std::string& caption);
// The column below the navigation buttons.
ui::Bitmap columnFooter(int width, int height);
// A plain button face for the buttons on the pages; the caption is drawn over it.
ui::ButtonPictures pageButton(int width, int height);
// The emblem on its own (About page), size x size pixels on white.
ui::Bitmap emblem(int size);

} // namespace artwork
