// Never compiled: a source tree planted with includes for the layering check to find.
#include "gui/Window.h"
#include "gui/qt/Pixels.h"
#include "gui/backend/Shared.h"
#include <QWidget>
#include "gui/web/Page.h"
#include <emscripten.h>
