#include "gui/qt/BeneathQt.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

static void registerCompiledAssets() { Q_INIT_RESOURCE(vormex_assets); }

namespace {

struct Case {
    const char* what;
    QByteArray file;
};

std::vector<int> sizesOf(const QIcon& icon)
{
    std::vector<int> sizes;
    for (const QSize size : icon.availableSizes())
        sizes.push_back(size.width() * 1000 + size.height());
    return sizes;
}

QByteArray compiledIcon()
{
    registerCompiledAssets();
    QFile file(QStringLiteral(":/assets/vormex.ico"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same file cut short, or with its first image's header spoilt: the reader hands it to Qt's
// plug-in, which reads what it can.
QByteArray cut(QByteArray file, qsizetype size)
{
    file.truncate(size);
    return file;
}

QByteArray spoiltHeader(QByteArray file)
{
    const int first = std::uint8_t(file[18]) | std::uint8_t(file[19]) << 8;
    file[first] = 0x28 + 1;
    return file;
}

// The icon read without Qt's ICO plug-in has the same images as through it: the same sizes in the
// same order, and at each size the same pixels (the image of the most colours, transparent where
// its mask says so).
TEST(WindowIconTest, TheIconIsReadAsQtsPluginReadsIt)
{
    const QByteArray icon = compiledIcon();
    ASSERT_FALSE(icon.isEmpty());
    const Case cases[] = {
        { "the windows' icon", icon },
        { "a file cut inside its last image", cut(icon, icon.size() - 10) },
        { "a file whose first image is not a palette image", spoiltHeader(icon) },
        { "a file of its header alone", cut(icon, 6) },
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath(QStringLiteral("icon%1.ico").arg(n++));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.file);
        out.close();
        const QIcon ours = gui::qt::readIcon(path);
        const QIcon plugins(path);
        ASSERT_EQ(sizesOf(ours), sizesOf(plugins));
        for (const QSize size : plugins.availableSizes()) {
            SCOPED_TRACE(std::to_string(size.width()));
            const QImage expected = plugins.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
            const QImage read = ours.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(read, expected);
        }
    }
    const QIcon compiled = gui::qt::readIcon(QStringLiteral(":/assets/vormex.ico"));
    EXPECT_EQ(sizesOf(compiled), (std::vector<int> { 32032, 16016 }));
}

} // namespace
