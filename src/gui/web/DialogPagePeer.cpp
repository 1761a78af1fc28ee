#include "gui/web/DialogPagePeer.h"

#include "gui/Window.h"
#include "gui/backend/PixelRect.h"
#include "gui/web/WebPlatform.h"

namespace gui::web {

namespace {
    // Points to CSS pixels at 96 dots per inch.
    constexpr double kPixelsPerPoint = 96.0 / 72.0;

    bool isControl(const Element& element)
    {
        return element.kind() == ElementKind::CommandButton || element.kind() == ElementKind::OptionButton
            || element.kind() == ElementKind::Label;
    }

    page::ControlKind controlKind(const Element& element)
    {
        switch (element.kind()) {
        case ElementKind::CommandButton:
            return page::ControlKind::CommandButton;
        case ElementKind::OptionButton:
            return page::ControlKind::OptionButton;
        default:
            return page::ControlKind::Label;
        }
    }
}

DialogPagePeer::DialogPagePeer(WebPlatform& platform, Window& window)
    : PagePeer(platform, window, page::WindowKind::Dialog)
{
    const auto& elements = window_.elements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const Element& element = *elements[index];
        if (!isControl(element))
            continue;
        const auto& control = static_cast<const Control&>(element);
        page::addControl(id_, int(index), controlKind(element), control.tabIndex);
        page::setControlFont(id_, int(index), control.font.face, control.font.points * kPixelsPerPoint, control.font.bold);
        sync(element);
    }
    windowChanged();
}

int DialogPagePeer::indexOf(const Element& element) const
{
    const auto& elements = window_.elements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        if (elements[index].get() == &element)
            return int(index);
    }
    return -1;
}

void DialogPagePeer::sync(const Element& element)
{
    if (!isControl(element))
        return;
    const int index = indexOf(element);
    const auto& control = static_cast<const Control&>(element);
    page::placeControl(id_, index, pixelRect(control.rect()));
    switch (element.kind()) {
    case ElementKind::CommandButton: {
        const auto& button = static_cast<const CommandButton&>(element);
        page::setControlText(id_, index, button.Caption);
        page::setControlColours(id_, index, -1, button.hasBackground ? int(button.background.rgb()) : -1);
        break;
    }
    case ElementKind::OptionButton: {
        const auto& option = static_cast<const OptionButton&>(element);
        page::setControlText(id_, index, option.Caption);
        page::setOptionChecked(id_, index, option.Value);
        break;
    }
    default: {
        const auto& label = static_cast<const Label&>(element);
        page::setControlText(id_, index, label.Caption);
        page::setControlColours(id_, index, int(label.foreground.rgb()), int(label.background.rgb()));
        break;
    }
    }
}

void DialogPagePeer::syncOptions()
{
    for (const auto& element : window_.elements()) {
        if (element->kind() == ElementKind::OptionButton)
            page::setOptionChecked(id_, indexOf(*element), static_cast<const OptionButton&>(*element).Value);
    }
}

void DialogPagePeer::contentChanged(Element& element, const TwipRect&, const TwipRect&) { sync(element); }

void DialogPagePeer::takeFocus()
{
    const std::vector<Control*> order = window_.tabOrder();
    if (!order.empty())
        page::focusControl(id_, indexOf(*order.front()));
}

void DialogPagePeer::controlClicked(int control)
{
    const auto& elements = window_.elements();
    if (control < 0 || std::size_t(control) >= elements.size())
        return;
    Element& element = *elements[std::size_t(control)];
    WebPlatform& platform = platform_;
    // The handler may close this window: nothing of the peer is touched after it, unless the
    // window is still there.
    if (element.kind() == ElementKind::CommandButton) {
        platform.deliverClick(window_, static_cast<CommandButton&>(element));
    } else if (element.kind() == ElementKind::OptionButton) {
        const int id = id_;
        platform.deliverOptionClick(window_, static_cast<OptionButton&>(element));
        // A click that the game turned away must not leave the page showing it.
        if (platform.isOpen(id))
            syncOptions();
    }
}

} // namespace gui::web
