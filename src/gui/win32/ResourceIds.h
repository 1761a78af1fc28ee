#pragma once

// The numbers under which the program's resource script (src/win32/vormex-invaders.rc) compiles
// its icon and manifest in. Read by the resource compiler too, so nothing but #defines here. The
// pictures go in under their own names ("INVADER1", "BONUS", ...), which the backend loads by name.

// The program icon: both sizes of assets/vormex.ico. The lowest icon number is also the one
// Windows shows for the .exe itself.
#define VORMEX_ICON 1
