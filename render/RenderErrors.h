#pragma once
#include <stdexcept>
#include <string>

namespace trelvix::render {

// Bad input to the renderer: a malformed or contradictory option, an unreadable picture or an
// output that cannot be written. The program reports the message on one line and exits with
// status 2.
class ERenderInput : public std::runtime_error {
public:
    explicit ERenderInput(const std::string& message) : std::runtime_error(message) {}
};

} // namespace trelvix::render
