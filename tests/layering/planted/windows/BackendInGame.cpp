// Never compiled: a source tree planted with includes for the layering check to find.
#include "rules/GameClock.h"
#include "gui/headless/HeadlessPlatform.h"
#include "gui/Window.h"
#include "gui/backend/Backend.h"
