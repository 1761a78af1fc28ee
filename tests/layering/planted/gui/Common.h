// Never compiled: a source tree planted with includes for the layering check to find.
#include "gui/Geometry.h"
#include "gui/qt/QtPlatform.h"
#include "state/ProgramState.h"
