#pragma once
// Running a check with each code the pixel loops have on this processor: the portable code
// and the vector code of every target it has (see platform/graphics/VectorCode.h).
#include <gtest/gtest.h>

#include "platform/graphics/VectorCode.h"

namespace trelvix::test {

// Draws with one choice of code while it lives, then with the one before.
class TVectorCodeChoice {
public:
    explicit TVectorCodeChoice(TVectorCode code) : FBefore(SetVectorCode(code)) {}
    ~TVectorCodeChoice() { SetVectorCode(FBefore); }
    TVectorCodeChoice(const TVectorCodeChoice&) = delete;
    TVectorCodeChoice& operator=(const TVectorCodeChoice&) = delete;

private:
    TVectorCode FBefore;
};

// Runs check() once with each code, every failure naming the code.
template <class Check>
void ForEachVectorCode(Check check)
{
    for (const TVectorCode code : VectorCodes()) {
        SCOPED_TRACE("vector code " + VectorCodeName(code));
        const TVectorCodeChoice choice(code);
        check();
    }
}

} // namespace trelvix::test
