#pragma once
// Comparing what a transition shows with the two pictures it goes between, and reading it back
// from a real screen.
#include <QDeadlineTimer>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QTest>

namespace trelvix::test {

// How many pixels of `shown` are those of `a` where a and b differ.
inline int PixelsOf(const QImage& shown, const QImage& a, const QImage& b)
{
    const QImage s = shown.convertToFormat(QImage::Format_RGB32);
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int row = 0; row < s.height(); ++row)
        for (int column = 0; column < s.width(); ++column)
            count += x.pixel(column, row) != y.pixel(column, row) && s.pixel(column, row) == x.pixel(column, row);
    return count;
}

// The screen's pixels of `area` once they are `drawn` (what the widgets drew reaches the
// screen soon; the frame stands still meanwhile), or the last look after 10 s.
inline QImage ScreenOnceItShows(QScreen* screen, const QRect& area, const QImage& drawn)
{
    QImage shown;
    for (QDeadlineTimer deadline(10000); !deadline.hasExpired(); QTest::qWait(50)) {
        shown = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        if (shown == drawn)
            break;
    }
    return shown;
}

} // namespace trelvix::test
