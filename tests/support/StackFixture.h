#pragma once
// Helpers for tests of TTrelvixStack: pages of one colour, the stack's transition player, and
// transitions stepped on a clock the test moves.
#include <chrono>
#include <climits>
#include <cstdint>

#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include "component/Trelvix.h"
#include "component/TrelvixStack.h"
#include "tests/support/TimedRun.h"

namespace trelvix::test {

// A page painted all in one colour.
inline QWidget* SolidPage(QColor colour)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, colour);
    page->setPalette(palette);
    return page;
}

// The TTrelvix that plays the stack's transitions; nullptr before the first one.
inline TTrelvix* PlayerOf(TTrelvixStack& stack)
{
    return stack.findChild<TTrelvix*>(QStringLiteral("TransitionControl"), Qt::FindDirectChildrenOnly);
}

// Transitions of a stack that only the test moves on: the player reads the test's clock and
// its timer does not tick by itself within a test (its Interval is the longest there is).
struct TSteppedStack {
    explicit TSteppedStack(TTrelvixStack& stack) : Stack(stack)
    {
        Stack.SetClock(Clock.Reader());
        Stack.SetInterval(INT32_MAX);
    }
    // Moves the clock on, ticks and paints the player as its timer and a paint event would,
    // then lets queued calls run (the end of a transition is one).
    void Advance(std::chrono::milliseconds by)
    {
        Clock.Now += by;
        if (TTrelvix* player = PlayerOf(Stack); player && player->Active()) {
            player->Tick(nullptr);
            player->PaintNow();
        }
        QCoreApplication::processEvents();
    }
    TTrelvixStack& Stack;
    TSteppedClock Clock;
};

// How many pixels of `image` have the colour `colour`.
inline int CountOf(const QImage& image, QColor colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            count += rgb.pixel(x, y) == wanted;
    return count;
}

} // namespace trelvix::test
