// Never compiled: a source tree planted with includes for the layering check to find.
#include <emscripten/html5.h>
#include <QtCore/QString>
