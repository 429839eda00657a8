#pragma once

#include <QRectF>
#include <QWidget>

// The first-run hint over the reader text: everything but a spot on the opening verse is
// darkened, and a card under the spot explains the two gestures. Outside the spot it
// takes every press and does nothing; inside it a tap or a held word reaches the text.
// It never removes itself: the reader does once the user has used a word or a verse.
class BibleWordVerseCoachmark : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kHoleGrowth = 10.0;
    static constexpr double kHoleRadius = 26.0;

    explicit BibleWordVerseCoachmark(QWidget *parent);

    // In this widget's coordinates.
    QRectF spot() const { return m_spot; }
    void setSpot(const QRectF &spot);
    // The card's box, for tests.
    QRectF cardBox() const;

    static QString titleText() { return QStringLiteral("Tap a verse for its commentaries"); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF hole() const;
    void updateMask();

    QRectF m_spot;
};
