// A button loaded from its stored settings and put in its place.
#include "controls/button/StoredButton.h"

#include "controls/common/FormSettings.h"
#include "platform/gui/Twips.h"

Button* StoredButton(
    QWidget* parent, const QString& form, const QString& name, int left, int top, int width, int height)
{
    auto* button = new Button(parent, name);
    button->ReadProperties(FormSettings(form, name));
    button->setGeometry(twipsRect(left, top, width, height));
    return button;
}
