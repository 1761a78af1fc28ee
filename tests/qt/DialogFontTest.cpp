#include "gui/qt/DialogFont.h"

#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    gui::Font font;
    const char* fallback;
    bool faceAsked;
};

// A control's face is drawn as Qt draws it with the fallback behind it: the face where the system
// has it, the fallback where it lacks it, which is then the only family asked for.
TEST(DialogFontTest, AFaceIsDrawnWhereInstalledAndItsFallbackElsewhere)
{
    const Case cases[] = {
        { "a face the system lacks", { "No Such Face", 12 }, "DejaVu Sans", false },
        { "the serif face the system lacks", { "Roman", 72 }, "DejaVu Serif", false },
        { "an installed face", { "DejaVu Sans Mono", 12 }, "DejaVu Sans", true },
        { "an installed face named in other capitals", { "dejavu sans mono", 12 }, "DejaVu Sans", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QFont font = gui::qt::dialogFont(c.font);
        QFont bothAsked = font;
        bothAsked.setFamilies({ QString::fromStdString(c.font.face), QString::fromLatin1(c.fallback) });
        EXPECT_EQ(QFontInfo(font).family().toStdString(), QFontInfo(bothAsked).family().toStdString());
        EXPECT_EQ(font.families().contains(QString::fromStdString(c.font.face)), c.faceAsked);
    }
}

} // namespace
