// Never compiled: a source tree planted with includes for the layering check to find.
#include "gui/qt/QtPlatform.h"
#include "windows/WindowFlow.h"
