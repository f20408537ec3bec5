#pragma once
#include "ui/ListBox.h"

// Gives the list a horizontal scroll bar over this many pixels.
void setHorizontalExtent(ui::ListBox& list, int pixels);
