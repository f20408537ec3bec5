#pragma once
// How many threads read the files of a walk: one per processor, at most eight, and no
// more than the [Scan] ScanThreads setting when it holds a number of 1 or more. One
// thread means the walk reads every file itself, on the window's thread.
inline constexpr int MaxScanThreads = 8;

int ScanThreadCount(unsigned processors, int setting);
