#pragma once
// The workshop's pictures, drawn at run time: the banner and the tool buttons.
#include <string>

#include "ui/Bitmap.h"
#include "ui/ImageButton.h"

ui::Bitmap workshopBanner(int width, int height);

enum class ToolGlyph { Scan, Process, Hosts, Winsock, Configuration, Rescan, Fix, Save, Info };

// A button's four pictures: its glyph and label on a rounded face. A button that stands
// for the page shown (down) shows its pressed face at rest.
ui::ButtonPictures toolButtonPictures(ToolGlyph glyph, const std::string& label, int width, int height,
                                      bool down = false);

// Faces for buttons whose caption the button draws: flat ones, or raised gradients.
ui::ButtonPictures captionButtonPictures(int width, int height, bool flat);
