// Never compiled: a source tree planted with includes for the layering check to find.
#include "gui/Face.h"
#include "gui/backend/WindowPeer.h"
