// Never compiled: a source tree planted with includes for the layering check to find.
#include "gui/Element.h"
#include "gui/backend/TickTimers.h"
#include "rules/GameClock.h"
#include "Integer.h"
