// Filtered stretching (Smooth): the effects that shrink the picture show the average of what a
// shrunk area covers. A picture of two greys, 0x80 and 0x7F in every channel, in a pattern of
// no period, shows the fault of the classic rule plainly: their AND is black, a colour that
// lies outside the range of every area it stands for; the average never leaves it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>

#include "tests/support/Fixtures.h"

namespace trelvix {
namespace {

constexpr std::uint32_t Light = 0x808080, Dark = 0x7F7F7F;

const TBitmap& Greys()
{
    static const std::unique_ptr<TBitmap> picture = [] {
        auto p = std::make_unique<TBitmap>();
        p->SetSize(40, 24);
        std::mt19937 random(29);
        for (std::int32_t y = 0; y < p->Height(); ++y)
            for (std::int32_t x = 0; x < p->Width(); ++x)
                p->Canvas().SetPixels(x, y, random() % 2 ? Light : Dark);
        return p;
    }();
    return *picture;
}

// The colours of every frame of the run from -1 to the end.
std::set<std::uint32_t> ColoursOfARun(int operation, TAnimationModifier modifier, std::int32_t delta, bool smooth)
{
    test::TFrameSetup setup;
    setup.Width = Greys().Width();
    setup.Height = Greys().Height();
    setup.Operation = operation;
    setup.Modifier = modifier;
    setup.Delta = delta;
    setup.Background = static_cast<TColor>(Light);
    setup.Smooth = smooth;
    std::set<std::uint32_t> colours;
    for (std::int32_t p = -1; p < 400; ++p) {
        const test::TFrameResult r = test::RenderFrame(Greys(), setup, p);
        const std::uint32_t* bits = r.Surface->Bits();
        colours.insert(bits, bits + static_cast<std::size_t>(r.Surface->Width()) * r.Surface->Height());
        if (r.Finished)
            break;
    }
    return colours;
}

TEST(Smooth, ShrunkAreasStayWithinTheColoursTheyCover)
{
    struct Case {
        const char* Name;
        int Operation;
        TAnimationModifier Modifier;
        std::int32_t Delta;
    };
    const Case cases[] = {
        {"Zoom", aoZoom, amLeft, 10},
        {"Mosaic", aoMosaic, amLeft, 4},
        {"Twister", aoTwister, amLeft, 7},
        {"Twister by rows", aoTwister, amUp, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        const std::set<std::uint32_t> smooth = ColoursOfARun(k.Operation, k.Modifier, k.Delta, true);
        for (std::uint32_t colour : smooth)
            EXPECT_TRUE(colour == Light || colour == Dark) << std::hex << colour;
        // The classic rule shows the fault on the same run.
        EXPECT_TRUE(ColoursOfARun(k.Operation, k.Modifier, k.Delta, false).count(0)) << "no black without Smooth";
    }
}

} // namespace
} // namespace trelvix
