// The button as assistive technology sees it through Qt's accessibility interface.
#include "controls/button/Button.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QAccessibleInterface& Accessible(Button& button)
{
    // Qt builds the interface for the widget; the check records a missing one as a failure but
    // does not stop the test.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&button);
    EXPECT_NE(face, nullptr);
    return *face;
}

} // namespace

TEST(ButtonAccessible, APushButtonIsNamedByItsCaptionAndPressedByItsAction)
{
    Button button(nullptr, QStringLiteral("Button2"));
    button.setCaption(QStringLiteral("Start"));
    QSignalSpy clicks(&button, &Button::Click);
    QAccessibleInterface& face = Accessible(button);
    EXPECT_EQ(face.role(), QAccessible::Button);
    EXPECT_EQ(face.text(QAccessible::Name), QStringLiteral("Start"));
    EXPECT_TRUE(face.state().focusable);
    EXPECT_FALSE(face.state().checkable);
    ASSERT_NE(face.actionInterface(), nullptr);
    EXPECT_EQ(face.actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });

    // Pressing through the action raises exactly one Click and leaves the button reported as not
    // pressed afterwards.
    face.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(face.state().pressed);

    // The interface taken earlier reports the new caption, so the name is read from the caption at
    // each query.
    button.setCaption(QStringLiteral("Stop"));
    EXPECT_EQ(face.text(QAccessible::Name), QStringLiteral("Stop"));
}

TEST(ButtonAccessible, ACheckButtonIsACheckBoxWhoseToggleFlipsItsValue)
{
    Button button;
    // As a check box, the role, the checkable state and the one action offered all differ from
    // those of a push button.
    button.setButtonType(EnumButtonType::CheckBox);
    button.setCaption(QStringLiteral("Mark"));
    QSignalSpy clicks(&button, &Button::Click);
    QAccessibleInterface& face = Accessible(button);
    EXPECT_EQ(face.role(), QAccessible::CheckBox);
    EXPECT_TRUE(face.state().checkable);
    EXPECT_FALSE(face.state().checked);
    ASSERT_EQ(face.actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::toggleAction() });

    // Each toggle flips Value and the reported checked state together, and each raises Click, so
    // two toggles give two clicks.
    face.actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(button.Value());
    EXPECT_TRUE(face.state().checked);
    face.actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(button.Value());
    EXPECT_FALSE(face.state().checked);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(ButtonAccessible, ADisabledButtonOffersNoAction)
{
    Button button;
    button.setCaption(QStringLiteral("Go"));
    button.setEnabled(false);
    QSignalSpy clicks(&button, &Button::Click);
    QAccessibleInterface& face = Accessible(button);
    EXPECT_TRUE(face.state().disabled);
    EXPECT_TRUE(face.actionInterface()->actionNames().isEmpty());
    // A press asked for even though it is not listed still raises no Click.
    face.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 0);
}
