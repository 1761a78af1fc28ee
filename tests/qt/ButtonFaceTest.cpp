#include "QtFixture.h"

#include "gui/qt/DialogPeer.h"
#include "windows/VictoryWindow.h"

#include <QPushButton>

#include <cstdlib>

// A command button with a colour of its own shows a face of exactly that colour, as the victory
// window's "GAGNE" trophy does; the style's shading would leave no pixel of it in that colour.
namespace {

constexpr std::uint32_t kTrophyFace = 0xC0FFFF;

class ButtonFaceTest : public QtFixture {
protected:
    // The victory window grabbed, and where its "GAGNE" button is in the picture.
    void grabVictoryWindow()
    {
        auto& form2 = platform->load<vormex::VictoryWindow>();
        settle();
        QWidget* native = gui::qt::QtPlatform::nativeWindow(form2);
        ASSERT_NE(native, nullptr);
        auto* peer = dynamic_cast<gui::qt::DialogPeer*>(gui::Backend::peer(form2));
        ASSERT_NE(peer, nullptr);
        auto* gagne = qobject_cast<QPushButton*>(peer->control(form2.Command1));
        ASSERT_NE(gagne, nullptr);
        ASSERT_EQ(gagne->text(), "GAGNE");
        button = gagne->geometry();
        shot = grab(*native);
    }

    QRect button;
    QImage shot;
};

TEST_F(ButtonFaceTest, GagneIsFlatInItsOwnColour)
{
    grabVictoryWindow();
    ASSERT_FALSE(HasFatalFailure());
    // Inside the frame, whatever its thickness while the button has the focus.
    const QRect face = button.adjusted(3, 3, -3, -3);
    ASSERT_FALSE(face.isEmpty());

    // Above the caption the face is one colour from side to side.
    for (int y = face.top(); y < face.top() + 6; ++y) {
        for (int x = face.left(); x <= face.right(); ++x) {
            const std::uint32_t pixel = rgbAt(shot, x, y);
            if (pixel != kTrophyFace) {
                ADD_FAILURE() << "face pixel (" << x << ", " << y << ") is " << std::hex << pixel << ", not " << kTrophyFace;
                return;
            }
        }
    }
    // And so is all of the face that the caption's letters leave.
    int faceColoured = 0;
    for (int y = face.top(); y <= face.bottom(); ++y) {
        for (int x = face.left(); x <= face.right(); ++x)
            faceColoured += rgbAt(shot, x, y) == kTrophyFace;
    }
    EXPECT_GT(2 * faceColoured, face.width() * face.height()) << "only " << faceColoured << " of the face's "
                                                                 << face.width() * face.height() << " pixels";
    // The frame around the face is drawn, in a colour of its own.
    EXPECT_NE(rgbAt(shot, button.left(), button.center().y()), kTrophyFace);
    EXPECT_NE(rgbAt(shot, button.center().x(), button.bottom()), kTrophyFace);
}

} // namespace
