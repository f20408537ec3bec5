#pragma once
// The pictures of the results tree, one list for its state images and its images:
// 0 blank, 1 unchecked, 2 checked, 3 a finding, 4 a threat.
#include "ui/ImageList.h"

void addReportImages(ui::ImageList& images);
