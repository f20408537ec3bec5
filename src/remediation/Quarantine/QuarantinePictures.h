#pragma once
// The pictures of the quarantine, drawn at run time: an empty and a filled storage box.
#include "ui/Bitmap.h"

ui::Bitmap emptyQuarantinePicture(int size);
ui::Bitmap fullQuarantinePicture(int size);
