/*
 * Looks up a monitor's effective DPI, with 96 standing in when the query fails.
 */
#include "gui/win32/Dpi.h"

#include <shellscalingapi.h>

namespace gui::win32 {

UINT dpiAt(const RECT& rect)
{
    UINT x = kBaseDpi;
    UINT y = kBaseDpi;
    if (FAILED(GetDpiForMonitor(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), MDT_EFFECTIVE_DPI, &x, &y)))
        return kBaseDpi;
    // Windows reports the same value for both axes.
    return y;
}

} // namespace gui::win32
