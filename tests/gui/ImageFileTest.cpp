// Picture files: PNG, BMP and JPEG in, PNG out; failures name the file and change nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/gui/ImageFile.h"
#include "tests/support/Fixtures.h"

namespace trelvix {
namespace {

using Rows = std::vector<std::string>;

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
    grey.Canvas().Brush.Color = RGBColor(128, 128, 128);
    grey.SetSize(16, 8);
    const QString jpeg = dir.filePath("p.jpg");
    ASSERT_TRUE(ToQImage(grey).save(jpeg, "JPEG"));
    TBitmap loaded;
    LoadBitmapFromFile(loaded, jpeg.toStdString());
    EXPECT_EQ(loaded.Width(), 16);
    EXPECT_NEAR(static_cast<int>(loaded.ScanLine(3)[3] & 0xFF), 128, 3);
}

TEST(ImageFile, BadFilesRaiseAnErrorNamingTheFileAndLeaveTheBitmap)
{
    QTemporaryDir dir;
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
