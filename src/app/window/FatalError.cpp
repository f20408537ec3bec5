/*
 * Puts the given error text below a fixed request to report it and shows both in one error box.
 */
#include "app/window/FatalError.h"

#include "ui/MessageBox.h"

void ShowFatalError(const std::string& errorMessage) {
    ui::messageBox("An error has occured in Varnholt. Please report this back to us for further investigation "
                   "and please also provide the error message shown below: \r\n\r\n" +
                       errorMessage,
                   "Fatal Error", MB_OK | MB_ICONERROR);
}
