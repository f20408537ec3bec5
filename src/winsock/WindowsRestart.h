#pragma once
// Restarts Windows at once, forcing applications to close. On the NT family the
// process first enables its shutdown privilege. Returns false when Windows refuses.
bool restartWindows();
