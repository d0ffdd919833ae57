// The QML item's frames are the control's: a Trelvix in a Qt Quick window and a TTrelvix
// widget with the same settings, size, pictures and clock show the same pixels at the same
// times, for every effect, forward and reversed, and their Progress values are the same. Run
// again at two device pixels per logical pixel (QT_SCALE_FACTOR=2), where the control draws at
// that frame scale and both frames are compared at device pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <QTemporaryDir>
#include <QEasingCurve>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <trelvix/Trelvix.h>

namespace trelvix {
namespace {

using namespace std::chrono_literals;

// The effects by their QML names, in the control's order.
const char* const EffectNames[] = {"Marquee", "Blinds", "Checkerboard", "Crush", "CrushReveal", "Iris", "Slider",
                                   "Strip",   "Zoom",   "Fade",         "Mosaic", "Twister",    "Wave", "MonoSlider",
                                   "Bands",   "MonoReveal", "RGB",      "Spiral", "CheckerBlinds"};

struct TCase {
    int Operation;
    bool Reverse;
    bool Smooth;  // the item's smooth, the control's Smooth
};

std::string CaseName(const ::testing::TestParamInfo<TCase>& info)
{
    return std::string(EffectNames[info.param.Operation]) + (info.param.Reverse ? "Reversed" : "Forward") +
           (info.param.Smooth ? "Smooth" : "");
}

// The demonstration program's picture, and a backdrop of the same size: the picture turned
// upside down and its channels swapped, so that both differ everywhere.
struct TPictures {
    TBitmap Picture;
    TBitmap Backdrop;
    QString PictureFile;
    QTemporaryDir Folder;  // the backdrop's file, of this program only
    QString BackdropFile;
};

const TPictures& Pictures()
{
    static const std::unique_ptr<TPictures> pictures = [] {
        auto p = std::make_unique<TPictures>();
        p->PictureFile = QStringLiteral(TRELVIX_DEMO_PICTURE);
        LoadBitmapFromFile(p->Picture, p->PictureFile.toStdString());
        QImage back = ToQImage(p->Picture).mirrored(false, true).rgbSwapped();
        p->BackdropFile = p->Folder.filePath(QStringLiteral("backdrop.png"));
        if (!back.save(p->BackdropFile))
            ADD_FAILURE() << "cannot write " << p->BackdropFile.toStdString();
        AssignFromQImage(p->Backdrop, back);
        return p;
    }();
    return *pictures;
}

class ItemAndControl : public ::testing::TestWithParam<TCase> {
protected:
    void SetUp() override
    {
        const TPictures& pictures = Pictures();
        const int width = pictures.Picture.Width(), height = pictures.Picture.Height();
        Engine.addImportPath(QStringLiteral(TRELVIX_QML_IMPORT_PATH));
        Window.setColor(Qt::black);
        QQmlComponent component(&Engine);
        component.setData(
            QStringLiteral("import Trelvix\nTrelvix { interval: 1; duration: 1000; delta: 8 }").toUtf8(), QUrl());
        Item.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(Item) << "the QML module Trelvix does not load: " << component.errorString().toStdString();
        Item->setParentItem(Window.contentItem());
        Item->setSize(QSizeF(width, height));
        Clock.setProperty("time", 0.0);
        Item->setProperty("clock", QVariant::fromValue(static_cast<QObject*>(&Clock)));
        Item->setProperty("source", QUrl::fromLocalFile(pictures.PictureFile));
        Item->setProperty("backdrop", QUrl::fromLocalFile(pictures.BackdropFile));
        Item->setProperty("effect", GetParam().Operation);
        Item->setProperty("reversed", GetParam().Reverse);
        Item->setProperty("smooth", GetParam().Smooth);
        Window.resize(width, height);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        QTRY_COMPARE(Item->property("status").toInt(), 2);  // Ready

        Control.resize(width, height);
        Control.SetBitmap(&pictures.Picture);
        Control.SetBackdrop(&pictures.Backdrop);
        Control.SetOperation(static_cast<TAnimationOperation>(GetParam().Operation));
        Control.SetReverse(GetParam().Reverse);
        Control.SetSmooth(GetParam().Smooth);
        Control.SetDelta(8);
        Control.SetDuration(1000);
        Control.SetClock([this] { return Now; });
        // Painted, as the item is: the run ends with its finishing frame. At a scale of more
        // than one device pixel per logical pixel both draw at device pixels.
        Control.SetFrameScale(Window.effectiveDevicePixelRatio());
        Control.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Control));
    }

    // The item's frame as the window shows it.
    QImage ItemFrame()
    {
        const QImage window = Window.grabWindow();
        return window.copy(0, 0, Control.FrameWidth(), Control.FrameHeight()).convertToFormat(QImage::Format_RGB32);
    }

    // The control's frame at the time `at`: a tick, then a paint.
    QImage ControlFrame(std::chrono::milliseconds at)
    {
        Now = at;
        Control.Tick(nullptr);
        Control.PaintNow();
        return ToQImage(Control.Surface());
    }

    QQmlEngine Engine;
    QQuickWindow Window;
    std::unique_ptr<QQuickItem> Item;
    QObject Clock;
    TTrelvix Control;
    std::chrono::nanoseconds Now{0};
};

TEST_P(ItemAndControl, ShowTheSameFramesAtTheSameTimes)
{
    Control.Start();
    QMetaObject::invokeMethod(Item.get(), "start");
    for (const auto at : {0ms, 250ms, 500ms, 900ms, 1000ms}) {
        SCOPED_TRACE(::testing::Message() << "at " << at.count() << " ms");
        const QImage control = ControlFrame(at);
        Clock.setProperty("time", static_cast<double>(at.count()));
        QTRY_COMPARE(Item->property("progress").toInt(), Control.Progress());
        const QImage item = ItemFrame();
        ASSERT_EQ(item.size(), control.size());
        int differ = 0;
        for (int y = 0; y < item.height(); ++y)
            for (int x = 0; x < item.width(); ++x)
                differ += item.pixel(x, y) != control.pixel(x, y);
        EXPECT_EQ(differ, 0) << "pixels that differ";
    }
    EXPECT_FALSE(Control.Active());
    QTRY_VERIFY(!Item->property("running").toBool());
}

std::vector<TCase> AllCases()
{
    std::vector<TCase> cases;
    for (int operation = 0; operation < static_cast<int>(std::size(EffectNames)); ++operation)
        for (const bool reverse : {false, true})
            for (const bool smooth : {false, true})
                cases.push_back({operation, reverse, smooth});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, ItemAndControl, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace
} // namespace trelvix
