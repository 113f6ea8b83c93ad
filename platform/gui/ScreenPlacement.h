#pragma once
// Places a window as the forms runtime's start-up position "centre of the screen" does:
// its middle on the middle of the work area of the screen it is on (the primary one
// before it is shown).
class QWidget;

namespace platform {

void CentreOnScreen(QWidget& window);

} // namespace platform
