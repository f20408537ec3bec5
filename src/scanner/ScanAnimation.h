#pragma once
// The frames of the animation the Scanning page plays while a scan runs: a magnifying
// glass passing over a page of text.
#include <vector>

#include "ui/Bitmap.h"

std::vector<ui::Bitmap> ScanAnimationFrames();
