// A view's cached face is made anew, transparent, only when the view's size has changed.

#include "shared/widgets/widget_pixmap.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

TEST(WidgetPixmap, IsMadeAnewForANewSizeAndKeptAsPaintedOtherwise)
{
    QWidget view;
    view.resize(40, 30);
    QPixmap face;
    ASSERT_TRUE(renewWidgetPixmap(face, &view));
    EXPECT_EQ(face.deviceIndependentSize(), QSizeF(40, 30));
    // The logical size is the pixel size divided by this ratio: at a ratio of 2, a 40 by 30 face
    // holds 80 by 60 pixels.
    EXPECT_EQ(face.devicePixelRatio(), view.devicePixelRatioF());
    EXPECT_EQ(face.toImage().pixelColor(5, 5).alpha(), 0);

    // The red tells a kept face from a renewed one, whose pixels have alpha 0.
    face.fill(Qt::red);
    EXPECT_FALSE(renewWidgetPixmap(face, &view));
    EXPECT_EQ(face.toImage().pixelColor(5, 5), QColor(Qt::red)) << "the painted face stays";

    // A change of width alone is enough.
    view.resize(50, 30);
    ASSERT_TRUE(renewWidgetPixmap(face, &view));
    EXPECT_EQ(face.deviceIndependentSize(), QSizeF(50, 30));
    EXPECT_EQ(face.toImage().pixelColor(5, 5).alpha(), 0);
}
