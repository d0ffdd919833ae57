// Any bytes as a picture file through our loading code (platform/gui/ImageFile.h): the file's
// name ends in .png, .bmp, .jpg, .jpeg, another suffix or none, chosen by the first byte; the
// other bytes are its content. Loading either gives a picture (every pixel 0x00RRGGBB) or
// raises EImageFile naming the file and leaves the bitmap exactly as it was; nothing else.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/gui/ImageFile.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/CanvasReference.h"

namespace trelvix {
namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "picture file fuzz: %s\n", what.c_str());
    std::abort();
}

QTemporaryDir& ScratchDir()
{
    static QTemporaryDir dir;
    return dir;
}

void Run(fuzz::TFuzzInput& in)
{
    static const char* const Suffixes[] = {".png", ".bmp", ".jpg", ".jpeg", ".PNG", ".gif", ".txt", ""};
    const std::string path =
        ScratchDir().filePath("picture").toStdString() + Suffixes[in.Byte() % std::size(Suffixes)];
    {
        const std::string content = in.Rest();
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(content.data(), static_cast<qint64>(content.size())) != static_cast<qint64>(content.size()))
            Fail("cannot write the scratch file " + path);
    }

    // A bitmap with a picture already, which a failed load must leave alone.
    TBitmap bitmap;
    test::LoadImage(bitmap, test::TReferenceImage{3, 2, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203}});
    const test::TReferenceImage before = test::ImageOf(bitmap);
    try {
        LoadBitmapFromFile(bitmap, path);
    } catch (const EImageFile& e) {
        if (std::string(e.what()).find(path) == std::string::npos)
            Fail(std::string("the message does not name the file: ") + e.what());
        const test::TReferenceImage after = test::ImageOf(bitmap);
        if (after.W != before.W || after.H != before.H || after.P != before.P)
            Fail(std::string("a failed load changed the bitmap: ") + e.what());
        QFile::remove(QString::fromStdString(path));
        return;
    }
    QFile::remove(QString::fromStdString(path));
    if (bitmap.Empty())
        Fail("a successful load gave an empty picture");
    for (std::int32_t y = 0; y < bitmap.Height(); ++y)
        for (std::int32_t x = 0; x < bitmap.Width(); ++x)
            if (bitmap.ScanLine(y)[x] > 0xFFFFFF)
                Fail("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has a top byte");
}

} // namespace
} // namespace trelvix

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt's image format plugins (JPEG) are found through the application object.
    static QCoreApplication* application = new QCoreApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    trelvix::fuzz::TFuzzInput in(data, size);
    trelvix::Run(in);
    return 0;
}
