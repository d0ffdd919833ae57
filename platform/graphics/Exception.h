#pragma once
#include <stdexcept>
#include <string>

#include "Export.h"

namespace trelvix {

// Base class of the errors that the library raises; it carries only its message.
class TRELVIX_EXPORT Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

} // namespace trelvix
