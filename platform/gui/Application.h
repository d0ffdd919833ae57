#pragma once
#include <exception>
#include <functional>
#include <string>

#include "../graphics/Export.h"

namespace trelvix {

// The application object: its title and its default exception handler. An error that
// escapes a paint or an event handler is reported to the user in a message box, and the
// program goes on.
class TRELVIX_EXPORT TApplication {
public:
    std::string Title = "Trelvix";

    // Reports `error` (shown once the current event has been handled, so that a paint is
    // never interrupted by a dialog).
    void HandleException(const std::exception& error);
    // As HandleException, for an error of an unknown type.
    void HandleUnknownException();

    // Replaces the message box, for tests and embedders: receives each reported message.
    std::function<void(const std::string& message)> OnException;

private:
    void Report(const std::string& message);
};

TRELVIX_EXPORT TApplication& Application();

// Runs `handler`; an exception it raises goes to the application's handler.
TRELVIX_EXPORT void CallHandler(const std::function<void()>& handler);

} // namespace trelvix
