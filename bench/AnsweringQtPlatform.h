#pragma once

#include "gui/qt/QtPlatform.h"

#include <string>

// The Qt backend with every message box answered at once, unseen, as on the headless backend: the
// benchmarks measure play, not a box waiting for a click.
class AnsweringQtPlatform : public gui::qt::QtPlatform {
public:
    using QtPlatform::QtPlatform;

    int messageBoxes() const { return messageBoxes_; }

protected:
    void runMessageBox(const std::string&) override { ++messageBoxes_; }

private:
    int messageBoxes_ = 0;
};
