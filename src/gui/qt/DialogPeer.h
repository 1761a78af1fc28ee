#pragma once

#include "gui/qt/TopLevelPeer.h"

#include <utility>
#include <vector>

class QButtonGroup;
class QWidget;

namespace gui::qt {

// A small window made of Qt's own controls: command buttons are QPushButtons, option buttons
// QRadioButtons in one exclusive group, labels QLabels; focus and the keyboard work as in any
// dialog, in the order of the elements' tab indexes.
class DialogPeer final : public TopLevelPeer {
public:
    DialogPeer(QtPlatform& platform, Window& window);

    // The Qt control that shows the element, or null.
    QWidget* control(const Element& element) const;

protected:
    void contentChanged(Element& element, const TwipRect& before, const TwipRect& after) override;
    void backgroundChanged() override;
    void takeFocus() override;

private:
    void build();
    void orderTabs();
    void sync(Element& element);
    // Shows every option button as the game has it, whatever the group did on its own.
    void syncOptions();
    void clicked(CommandButton& button);
    void optionClicked(OptionButton& option);

    std::vector<std::pair<Element*, QWidget*>> controls_;
    QButtonGroup* options_ = nullptr;
};

} // namespace gui::qt
