// Never compiled: a source tree planted with includes for the layering check to find.
#include "state/ProgramState.h"
#include <windows.h>
