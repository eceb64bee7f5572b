#pragma once

class QWidget;

// Lets a control inside a scrolling panel change by the wheel or touchpad only once it has focus:
// it takes focus by a click or Tab, never by the wheel, and while unfocused it passes the wheel
// on, so the panel around it scrolls instead.
void WheelNeedsFocus(QWidget* control);
