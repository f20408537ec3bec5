#pragma once
// Exceptions must not unwind through the system's window procedures. Every window
// procedure and timer callback of the toolkit catches what its handlers throw and passes
// it to the application-wide exception handler installed here.
#include <exception>
#include <functional>

namespace ui {

using ExceptionHandler = std::function<void(const std::exception& error)>;

// Installs the handler (empty: the default, which shows the message in an error box);
// returns the previous one.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Called inside a catch block: hands the exception being handled to the handler.
void handleCurrentException() noexcept;

} // namespace ui
