#pragma once

#include "gui/Element.h"
#include "gui/Window.h"

#include <gtest/gtest.h>

#include <string>

// One row of a small window's description: a control as the player sees it.
struct ControlRow {
    const char* name;
    gui::ElementKind kind;
    const char* text;
    double left;
    double top;
    double width;
    double height;
    int tabIndex;
    gui::Font font; // empty face: the default dialog font
};

// Checks the control of that name against its row.
inline void expectControl(const gui::Window& window, const ControlRow& row)
{
    SCOPED_TRACE(row.name);
    const gui::Element* element = window.find(row.name);
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->kind(), row.kind);
    const auto& box = static_cast<const gui::BoxElement&>(*element);
    EXPECT_EQ(box.rect(), (gui::TwipRect { row.left, row.top, row.width, row.height }));

    std::string text;
    int tabIndex = -1;
    gui::Font font;
    switch (row.kind) {
    case gui::ElementKind::Label: {
        const auto& label = static_cast<const gui::Label&>(*element);
        text = label.Caption;
        tabIndex = label.tabIndex;
        font = label.font;
        break;
    }
    case gui::ElementKind::CommandButton: {
        const auto& button = static_cast<const gui::CommandButton&>(*element);
        text = button.Caption;
        tabIndex = button.tabIndex;
        font = button.font;
        break;
    }
    case gui::ElementKind::OptionButton: {
        const auto& option = static_cast<const gui::OptionButton&>(*element);
        text = option.Caption;
        tabIndex = option.tabIndex;
        font = option.font;
        break;
    }
    default:
        FAIL() << "not a dialog control";
    }
    EXPECT_EQ(text, row.text);
    EXPECT_EQ(tabIndex, row.tabIndex);
    EXPECT_EQ(font.face, row.font.face);
    EXPECT_EQ(font.points, row.font.points);
}

// The window's client area on the screen, as the window descriptions give it.
inline void expectClientArea(const gui::Window& window, double left, double top, double width, double height)
{
    const gui::FrameMargins frame = window.frame();
    EXPECT_EQ(window.Left + frame.left, left);
    EXPECT_EQ(window.Top + frame.top, top);
    EXPECT_EQ(window.clientWidth(), width);
    EXPECT_EQ(window.clientHeight(), height);
}
