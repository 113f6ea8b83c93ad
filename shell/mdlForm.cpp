// Dragging a window by any point: the window manager's own move.
#include "shell/mdlForm.h"

#include <QWidget>
#include <QWindow>

namespace mdlForm {

bool DragForm(QWidget& window)
{
    // A widget holding the pointer would keep the manager from taking it over.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    QWindow* handle = window.window()->windowHandle();
    return handle && handle->startSystemMove();
}

} // namespace mdlForm
