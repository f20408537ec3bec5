/*
 * Passes the exception in flight to one process-wide handler, or to a message box when none is
 * installed.
 */
#include "ui/Exceptions.h"

#include <stdexcept>
#include <utility>

#include "ui/MessageBox.h"

namespace ui {
namespace {

ExceptionHandler& handler() {
    // Constructed on first use, so a handler can be installed even during static initialisation.
    static ExceptionHandler installed;
    return installed;
}

void report(const std::exception& error) {
    if (handler())
        handler()(error);
    else
        messageBox(error.what(), "Error", MB_OK | MB_ICONERROR);
}

} // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler replacement) {
    return std::exchange(handler(), std::move(replacement));
}

void handleCurrentException() noexcept {
    try {
        try {
            // Rethrows to recover the type; with no exception in flight this would end the
            // program.
            throw;
        } catch (const std::exception& error) {
            report(error);
        } catch (...) {
            report(std::runtime_error("Unknown error"));
        }
    } catch (...) {
        // The handler itself failed; nothing is left that could show it.
    }
}

} // namespace ui
