// The colour picker: the mouse and the keys move it, and the square's image is made once
// per hue, not for a move of saturation or value.

#include "shared/widgets/hsv_color_picker.h"

#include "ui_test_support.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(HsvColorPicker, MouseAndKeysPickAndTheSquareIsMadeOncePerHue)
{
    HsvColorPicker picker(QColor(0x00, 0xD4, 0xAA));
    picker.resize(300, picker.heightForWidth(300));
    picker.show();
    EXPECT_EQ(picker.color().name(), "#00d4aa");
    QSignalSpy changed(&picker, &HsvColorPicker::colorChanged);

    // Top right of the square: full saturation and value of the hue.
    TestSupport::sendMouse(&picker, QEvent::MouseButtonPress, QPointF(299, 0));
    TestSupport::sendMouse(&picker, QEvent::MouseButtonRelease, QPointF(299, 0));
    EXPECT_DOUBLE_EQ(picker.saturation(), 1.0);
    EXPECT_DOUBLE_EQ(picker.value(), 1.0);
    // A drag along the square's bottom edge.
    TestSupport::sendMouse(&picker, QEvent::MouseButtonPress, QPointF(0, 299));
    TestSupport::sendMouse(&picker, QEvent::MouseMove, QPointF(150, 299));
    TestSupport::sendMouse(&picker, QEvent::MouseButtonRelease, QPointF(150, 299));
    EXPECT_EQ(picker.color().name(), "#000000");
    EXPECT_GE(changed.size(), 2);

    const double hue = picker.hue();
    QTest::keyClick(&picker, Qt::Key_Up);
    EXPECT_NEAR(picker.value(), 0.01, 1e-9);
    QTest::keyClick(&picker, Qt::Key_Left);
    EXPECT_NEAR(picker.saturation(), 150.0 / 299 - 0.01, 1e-9);
    QTest::keyClick(&picker, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_NEAR(picker.hue(), hue + 1.0, 1e-9);

    // The slider's left end is red.
    const QRect slider = picker.sliderRect();
    TestSupport::sendMouse(&picker, QEvent::MouseButtonPress, QPointF(0, slider.center().y()));
    TestSupport::sendMouse(&picker, QEvent::MouseButtonRelease, QPointF(0, slider.center().y()));
    EXPECT_DOUBLE_EQ(picker.hue(), 0.0);

    picker.grab();
    const int made = picker.areaImagesMade();
    for (int step = 0; step < 20; ++step) {
        picker.setHsv(0.0, step / 20.0, 1.0 - step / 40.0);
        picker.grab();
    }
    EXPECT_EQ(picker.areaImagesMade(), made);
    picker.setHsv(200.0, 0.5, 0.5);
    picker.grab();
    EXPECT_EQ(picker.areaImagesMade(), made + 1);
}
