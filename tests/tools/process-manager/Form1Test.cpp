// The process manager's spare window: empty, and left hidden.
#include "tools/process-manager/Form1.h"

#include <gtest/gtest.h>

TEST(ProcessForm1, IsAnEmptyHiddenWindowCaptionedWithItsName)
{
    Form1 form;
    EXPECT_TRUE(form.isWindow());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
    EXPECT_TRUE(form.findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(form.isHidden());
}
