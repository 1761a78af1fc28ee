#pragma once

#include "gui/backend/DialogCore.h"
#include "gui/qt/TopLevelPeer.h"

#include <vector>

class QButtonGroup;
class QWidget;

namespace gui::qt {

// A small window made of Qt's own controls, on the shared dialog core: command buttons are
// QPushButtons, option buttons QRadioButtons in one exclusive group, labels QLabels; focus and the
// keyboard work as in any dialog, in the order of the elements' tab indexes.
class DialogPeer final : public TopLevelPeer, private DialogCore::Controls {
public:
    DialogPeer(QtPlatform& platform, Window& window);

    // The Qt control that shows the element, or null.
    QWidget* control(const Element& element) const;

protected:
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void backgroundChanged() override;
    void takeFocus() override;

private:
    void create(DialogCore::Kind kind, bool tabStop) override;
    void place(int control, const TwipRect& rect) override;
    void setFont(int control, const Font& font) override;
    void setText(int control, const std::string& text) override;
    void setColours(int control, std::optional<Colour> text, Colour background) override;
    void setChecked(int control, bool checked) override;
    void focus(int control) override;
    int focused() const override;

    std::vector<QWidget*> controls_;
    QButtonGroup* options_ = nullptr;
    DialogCore core_;
};

} // namespace gui::qt
