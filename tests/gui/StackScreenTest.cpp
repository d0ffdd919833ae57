// A stack of two real pages (a form and a list), half-way through a transition: what is shown
// holds parts of both pages. Offscreen it is checked on the widgets' own grabs; on an X server
// (QT_QPA_PLATFORM=xcb, see tests/CMakeLists.txt) on what the screen shows. With
// TRELVIX_SCREENSHOT=FILE the X server test also writes the window, as it is on the screen, to
// FILE (docs/stack.png is made so).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "tests/support/ScreenImages.h"
#include "tests/support/StackFixture.h"

namespace trelvix {
namespace {

using namespace std::chrono_literals;
using test::PixelsOf;

// A window with a stack of an account form and a list of themes under a coloured banner,
// playing an Iris transition of 400 ms on a clock the test holds still.
class StackShowcase : public QWidget {
public:
    StackShowcase()
    {
        setWindowTitle(QStringLiteral("TTrelvixStack"));
        auto* layout = new QVBoxLayout(this);
        auto* title = new QLabel(QStringLiteral("<b>Settings</b>"));
        layout->addWidget(title);
        layout->addWidget(&Stack);
        Stack.setFrameShape(QFrame::StyledPanel);

        auto* account = new QWidget;
        auto* form = new QFormLayout(account);
        form->addRow(QStringLiteral("Name:"), new QLineEdit(QStringLiteral("Ada Lovelace")));
        form->addRow(QStringLiteral("E-mail:"), new QLineEdit(QStringLiteral("ada@example.com")));
        auto* language = new QComboBox;
        language->addItem(QStringLiteral("English"));
        form->addRow(QStringLiteral("Language:"), language);
        form->addRow(QString(), new QCheckBox(QStringLiteral("Remember me")));
        form->addRow(QString(), new QPushButton(QStringLiteral("Save")));
        Stack.addWidget(account);

        auto* themes = new QWidget;
        auto* column = new QVBoxLayout(themes);
        auto* banner = new QLabel(QStringLiteral("Appearance"));
        banner->setAlignment(Qt::AlignCenter);
        banner->setMinimumHeight(48);
        banner->setStyleSheet(QStringLiteral("background: #2b5aa8; color: white; font-size: 18px; font-weight: bold;"));
        column->addWidget(banner);
        auto* list = new QListWidget;
        for (const char* theme : {"Daylight", "Dusk", "Ocean", "Forest", "High contrast"})
            list->addItem(QLatin1String(theme));
        list->setCurrentRow(2);
        column->addWidget(list);
        Stack.addWidget(themes);

        Stack.SetOperation(aoIris);
        Stack.SetDuration(400);
        Stack.SetEasing(QEasingCurve(QEasingCurve::Linear));
        resize(360, 300);
    }

    // Shows the window, changes the page and lets the transition reach its half-way frame,
    // which then stays (the player's timer ticks on at a time that stands still).
    void ShowHalfWay()
    {
        show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(this));
        From = Stack.currentWidget()->grab().toImage();
        Stack.SetInterval(15);
        Stack.setCurrentIndex(1);
        ASSERT_TRUE(Stack.InTransition());
        To = Stack.currentWidget()->grab().toImage();
        Steps.Clock.Now += 200ms;
        QSignalSpy ticks(test::PlayerOf(Stack), &TTrelvix::ProgressChanged);
        ASSERT_TRUE(ticks.wait(10000));
    }

    TTrelvixStack& Stack = *new TTrelvixStack(this);
    test::TSteppedStack Steps{Stack};
    QImage From, To;
};

void ExpectPartsOfBothPages(const QImage& shown, const QImage& from, const QImage& to)
{
    ASSERT_EQ(shown.size(), from.size());
    const int differing = PixelsOf(from, from, to);
    ASSERT_GT(differing, 1000);
    // Half-way the iris has opened over the middle of the old page.
    EXPECT_GT(PixelsOf(shown, from, to), differing / 4);
    EXPECT_GT(PixelsOf(shown, to, from), differing / 4);
}

TEST(StackHalfWay, TheStacksGrabShowsPartsOfBothPages)
{
    StackShowcase window;
    window.ShowHalfWay();
    ExpectPartsOfBothPages(window.Stack.grab(window.Stack.contentsRect()).toImage(), window.From, window.To);
}

TEST(StackOnXServer, HalfWayTheScreenShowsPartsOfBothPages)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "grabs the screen of an X server (QT_QPA_PLATFORM=xcb)";
    StackShowcase window;
    window.move(40, 40);
    window.ShowHalfWay();
    QScreen* screen = window.screen();
    const QRect area(window.Stack.mapToGlobal(window.Stack.contentsRect().topLeft()),
                     window.Stack.contentsRect().size());
    const QImage drawn = window.Stack.grab(window.Stack.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = test::ScreenOnceItShows(screen, area, drawn);
    EXPECT_EQ(shown, drawn);
    ExpectPartsOfBothPages(shown, window.From, window.To);

    if (const QByteArray path = qgetenv("TRELVIX_SCREENSHOT"); !path.isEmpty()) {
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                        .save(QString::fromLocal8Bit(path)));
    }
}

} // namespace
} // namespace trelvix
