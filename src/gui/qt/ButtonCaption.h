#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace gui::qt {

// A command button's caption as the button can show it: the classic desktop wraps a long caption
// onto several lines at its blanks, and a single word too wide for the button is narrowed (the
// "GAGNE" of the victory window in a serif face at 72 points). `font` comes back narrowed if need be.
QString fitButtonCaption(const QString& caption, QFont& font, const QSize& button);

} // namespace gui::qt
