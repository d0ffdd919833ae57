#pragma once
// Helpers for tests of the control: a picture loader and a collector of reported errors.
#include <string>
#include <vector>

#include "component/Trelvix.h"
#include "platform/gui/Application.h"
#include "tests/support/Fixtures.h"

namespace trelvix::test {

// Collects what the application's exception handler reports while it lives.
class ReportedErrors {
public:
    ReportedErrors()
    {
        Application().OnException = [this](const std::string& message) { Messages.push_back(message); };
    }
    ~ReportedErrors() { Application().OnException = nullptr; }
    std::vector<std::string> Messages;
};

inline void SetPicture(TTrelvix& control, const std::vector<std::string>& rows)
{
    auto picture = PictureFromText(rows);
    control.SetBitmap(picture.get());
}

} // namespace trelvix::test
