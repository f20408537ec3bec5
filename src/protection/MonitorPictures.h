#pragma once
// The pictures of the monitoring switch: one for "off" (a click switches it on) and
// one for "on", drawn at run time.
#include "ui/Bitmap.h"

ui::Bitmap monitoringSwitchPicture(bool on, int width, int height);
