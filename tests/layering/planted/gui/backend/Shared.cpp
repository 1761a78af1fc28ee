// Never compiled: a source tree planted with includes for the layering check to find.
#include "gui/Window.h"
#include "gui/backend/WindowPeer.h"
#include "gui/qt/Pixels.h"
#include <QPainter>
