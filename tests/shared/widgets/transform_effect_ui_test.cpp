// A card frame's effect paints only what is in view of a tall card on a scrolled page, in
// its place.

#include "shared/state/card_decoration.h"
#include "shared/widgets/stained_glass_band.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A band of one colour that counts its paints.
class EffectProbeBand : public QWidget
{
public:
    EffectProbeBand(QColor colour, QWidget *parent)
        : QWidget(parent)
        , m_colour(colour)
    {
        // The pixel positions in the test rest on this height: with a 20 px margin and no spacing,
        // band k starts at 20 + 100 * k in the card.
        setFixedHeight(100);
    }

    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), m_colour);
    }

private:
    QColor m_colour;
};

} // namespace

TEST(TransformEffectTest, ATallCardPaintsOnlyTheBandsInViewWhereTheyStand)
{
    QScrollArea page;
    page.setFrameShape(QFrame::NoFrame);
    // The card takes the viewport's width but keeps the height its layout needs, 40 + 40 * 100 =
    // 4040 px, so there is something to scroll.
    page.setWidgetResizable(true);
    auto *card = new DecoratedBox(gradientCardDecoration(16));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    QList<EffectProbeBand *> bands;
    for (int k = 0; k < 40; ++k) {
        // A single red band among blue ones shows in the grab whether the content stands at its
        // right place.
        bands.append(new EffectProbeBand(k == 25 ? QColor(Qt::red) : QColor(Qt::blue), card));
        column->addWidget(bands.last());
    }
    page.setWidget(card);
    page.resize(300, 400);
    page.show();
    QCoreApplication::processEvents();

    for (EffectProbeBand *band : bands) {
        // Showing the page has already painted some bands; only paints after the scroll should
        // count.
        band->paints = 0;
    }
    // Band 25 starts at 20 + 2500 in the card.
    page.verticalScrollBar()->setValue(2400);
    QCoreApplication::processEvents();
    QImage frame(page.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    page.viewport()->render(&frame);
    int painted = 0;
    for (EffectProbeBand *band : bands) {
        painted += band->paints > 0;
    }
    // The view covers 2400 to 2800 of the card, which touches bands 23 to 27; the limit of 6
    // leaves room for one more.
    EXPECT_LE(painted, 6);
    EXPECT_GT(bands[25]->paints, 0);
    EXPECT_EQ(bands[0]->paints, 0);
    // Band 25 lies at 2520 - 2400 = 120 to 220 in the view, so 170 is its middle, while 90 falls
    // in band 24 and 230 in band 26.
    EXPECT_EQ(QColor(frame.pixel(150, 170)), QColor(Qt::red));
    EXPECT_EQ(QColor(frame.pixel(150, 90)), QColor(Qt::blue));
    EXPECT_EQ(QColor(frame.pixel(150, 230)), QColor(Qt::blue));
}
