#pragma once
// Creating and removing the Run value "Varnholt" of the current user. Registry
// failures are not reported: the preference simply has no effect then.

// Writes runEntryData(path of the running executable) unless the value exists already.
void createRunEntry();
void removeRunEntry();
