#pragma once

#include <QIcon>

// Ties the running app to its installed desktop entry: a taskbar groups the window with the entry
// and a Wayland compositor matches it by id. The icon is compiled in, so the window has it even
// when the app runs from its build folder.
namespace DesktopIdentity {
QString AppId();
QIcon AppIcon();
void Apply();
}
