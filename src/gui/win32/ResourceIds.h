#pragma once

// The numbers under which the program's resource script (src/programs/win32/vormex-invaders.rc) compiles
// its icon and manifest in. Read by the resource compiler too, so nothing but #defines here. The
// pictures go in under their own names ("INVADER1", "BONUS", ...), which the backend loads by name.

// The program file's icon (assets/vormex-file.ico, 16 to 256 pixels): the lowest icon number is the
// one Windows shows for the .exe itself.
#define VORMEX_FILE_ICON 1
// The windows' own icon: both sizes of assets/vormex.ico, the caption bar's and the taskbar's.
#define VORMEX_ICON 2
