// Never compiled: a source tree planted with includes for the layering check to find.
#include "playfield/Place.h"
#include <vector>
#include <QWidget>
