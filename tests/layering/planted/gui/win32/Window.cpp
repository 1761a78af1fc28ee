// Never compiled: a source tree planted with includes for the layering check to find.
#include <Windows.h>
#include <commctrl.h>
#include "gui/win32/Resources.h"
