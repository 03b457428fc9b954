#pragma once

#include <QString>

namespace partscope {

// The search fields of the main window; the window mirrors them.
struct SearchFields
{
    QString editId1;
    QString editId2;
    QString editX;
    bool editId2Visible = false;
    bool waitForEnter = false;
};

struct SearchSettings
{
    bool matchcode = false;    // setting "Matchcode": compare type codes without separators
    bool liveIdSearch = false; // setting "LiveIDSearch": hand unknown texts to the order-code check
};

} // namespace partscope
