// Picture files: every format Qt reads in, PNG out; failures name the file and change nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/gui/ImageFile.h"
#include "tests/support/Fixtures.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;

// The same picture goes through two writers, SaveBitmapToPng and Qt's own BMP writer, and both
// files come back through LoadBitmapFromFile. Width and height differ, so swapping them would fail
// the test.
TEST(ImageFile, PngAndBmpRoundTripExactly)
{
    QTemporaryDir dir;
    auto picture = test::DistinctPicture(13, 7);
    const std::string png = dir.filePath("p.png").toStdString();
    SaveBitmapToPng(*picture, png);
    const std::string bmp = dir.filePath("p.bmp").toStdString();
    ASSERT_TRUE(ToQImage(*picture).save(QString::fromStdString(bmp), "BMP"));
    for (const std::string& path : {png, bmp}) {
        TBitmap loaded;
        LoadBitmapFromFile(loaded, path);
        // The sizes are asserted first because the loops index the loaded rows by the expected 13
        // x 7; a smaller bitmap would be read out of bounds.
        ASSERT_EQ(loaded.Width(), 13);
        ASSERT_EQ(loaded.Height(), 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                ASSERT_EQ(loaded.ScanLine(y)[x], picture->ScanLine(y)[x]) << path;
    }
}

TEST(ImageFile, JpegLoads)
{
    QTemporaryDir dir;
    TBitmap grey;
    // The brush colour is set before SetSize because nothing else paints this bitmap: the grey
    // expected at the end has to come from SetSize filling it with the brush.
    grey.Canvas().Brush.Color = RGBColor(128, 128, 128);
    grey.SetSize(16, 8);
    const QString jpeg = dir.filePath("p.jpg");
    ASSERT_TRUE(ToQImage(grey).save(jpeg, "JPEG"));
    TBitmap loaded;
    LoadBitmapFromFile(loaded, jpeg.toStdString());
    EXPECT_EQ(loaded.Width(), 16);
    // JPEG is lossy, so the lowest colour byte may be off by up to 3: 125 to 131 pass.
    EXPECT_NEAR(static_cast<int>(loaded.ScanLine(3)[3] & 0xFF), 128, 3);
}

// The formats of Qt's image plugins load too: lossless ones exactly, an SVG drawn at its size.
TEST(ImageFile, EveryFormatQtReadsLoads)
{
    QTemporaryDir dir;
    auto picture = test::DistinctPicture(12, 5);
    struct Case {
        const char* Name;
        const char* Format;  // written by Qt; nullptr: the file's text below
        bool Exact;
    };
    // WebP is not marked exact, so only its size is checked. An entry without a Format gets its
    // bytes from the texts below, chosen by file extension.
    const Case cases[] = {
        {"p.webp", "WEBP", false}, {"p.tiff", "TIFF", true}, {"p.gif", nullptr, true},
        {"p.svg", nullptr, true},
    };
    // Qt reads GIF but does not write it: a GIF of one red pixel, by hand.
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                         "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                         35);
    // The left half is red (x 0 to 5) and the right half green (x 6 to 11), which is why columns 1
    // and 10 are sampled below.
    const QByteArray svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="5">)"
                         R"(<rect width="12" height="5" fill="#00ff00"/><rect width="6" height="5" fill="#ff0000"/></svg>)");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        const QString path = dir.filePath(k.Name);
        if (k.Format) {
            ASSERT_TRUE(ToQImage(*picture).save(path, k.Format)) << "no Qt image plugin writes " << k.Format;
        } else {
            // The file closes at the end of this block, so its bytes are written out before the
            // load.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(path.endsWith(QLatin1String(".gif")) ? gif : svg);
        }
        TBitmap loaded;
        LoadBitmapFromFile(loaded, path.toStdString());
        if (path.endsWith(QLatin1String(".gif"))) {
            ASSERT_EQ(loaded.Width(), 1);
            EXPECT_EQ(loaded.ScanLine(0)[0], 0xFF0000u);
            // The GIF is 1 x 1, so the 12 x 5 checks below do not apply to it.
            continue;
        }
        ASSERT_EQ(loaded.Width(), 12);
        ASSERT_EQ(loaded.Height(), 5);
        if (!k.Format) {
            EXPECT_EQ(loaded.ScanLine(2)[1], 0xFF0000u);
            EXPECT_EQ(loaded.ScanLine(2)[10], 0x00FF00u);
        } else if (k.Exact) {
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 12; ++x)
                    ASSERT_EQ(loaded.ScanLine(y)[x], picture->ScanLine(y)[x]) << x << "," << y;
        }
    }
}

TEST(ImageFile, BadFilesRaiseAnErrorNamingTheFileAndLeaveTheBitmap)
{
    QTemporaryDir dir;
    // Returns the path for the list below; the file is closed as the lambda returns. EXPECT is
    // used because ASSERT cannot return from a function that yields a value.
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name).toStdString();
    };
    QByteArray truncatedPng;
    {
        auto picture = test::DistinctPicture(30, 30);
        SaveBitmapToPng(*picture, dir.filePath("whole.png").toStdString());
        QFile f(dir.filePath("whole.png"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // Sixty bytes keep the PNG signature and header chunk (8 + 25 bytes) but not the complete
        // image, so the file starts as a valid PNG and fails later.
        truncatedPng = f.readAll().left(60);
    }
    const std::string paths[] = {
        dir.filePath("missing.png").toStdString(),
        write("text.png", "this is not a picture"),
        write("truncated.png", truncatedPng),
        write("empty.bmp", ""),
        dir.path().toStdString(),  // a directory
    };
    for (const std::string& path : paths) {
        // Each path gets a fresh bitmap with known content, so a load that clears or resizes it
        // before failing shows up in the last check.
        auto bitmap = test::PictureFromText({"ab"});
        try {
            LoadBitmapFromFile(*bitmap, path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const EImageFile& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
        EXPECT_EQ(test::TextOf(*bitmap), (Rows{"ab"})) << path;
    }
}

TEST(ImageFile, AnUnwritablePathRaisesAnErrorNamingIt)
{
    auto picture = test::PictureFromText({"ab"});
    // The parent folder does not exist, so the file cannot be created.
    const std::string path = "/nonexistent-folder/out.png";
    try {
        SaveBitmapToPng(*picture, path);
        ADD_FAILURE() << "no error";
    } catch (const EImageFile& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
}

} // namespace
} // namespace trelvix
