#include "platform/graphics/VectorCode.h"

#include <atomic>

namespace trelvix {
namespace {

std::atomic<TVectorCode> Chosen{TVectorCode::Fastest};

} // namespace

TVectorCode SetVectorCode(TVectorCode code)
{
    return Chosen.exchange(code);
}

TVectorCode ChosenVectorCode()
{
    return Chosen.load(std::memory_order_relaxed);
}

} // namespace trelvix
