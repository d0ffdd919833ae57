#pragma once
// The stacks' rule for a resize while a transition plays (widgets and Qt Quick alike).

namespace trelvix {

// Whether a transition begun at size `then` plays on at size `now` (a QSize or a QSizeF): within
// half and twice the size on each side its pictures, stretched, still show the pages; beyond,
// or at no size, the new page shows at once.
template <typename Size>
bool TransitionPlaysOnAt(const Size& now, const Size& then)
{
    const auto near = [](auto side, auto original) { return 2 * side >= original && side <= 2 * original; };
    return !now.isEmpty() && near(now.width(), then.width()) && near(now.height(), then.height());
}

} // namespace trelvix
