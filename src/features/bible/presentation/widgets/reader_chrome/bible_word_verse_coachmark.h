#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>

class AnimationController;
class ReaderScrollView;
class ScrollPositionHold;
class TickerProvider;

// The first-run hint over the reader text: everything but a spot on the opening verse is
// darkened, an arrow bobs up at the spot and a card under it explains the two gestures.
// Inside the spot a tap or a held word reaches the text, while the list under it cannot be
// scrolled; a click on the card asks to be dismissed; any other press is taken and does
// nothing. It never removes itself: the reader does, on that request, on Esc, or once the
// user has used a word or a verse.
class BibleWordVerseCoachmark : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kHoleGrowth = 10.0;
    static constexpr double kHoleRadius = 26.0;
    static constexpr int kBobMs = 900;
    static constexpr double kArrowWidth = 48.0;
    static constexpr double kArrowHeight = 56.0;

    explicit BibleWordVerseCoachmark(QWidget *parent, TickerProvider *ticker = nullptr);
    ~BibleWordVerseCoachmark() override;

    // In this widget's coordinates.
    QRectF spot() const { return m_spot; }
    void setSpot(const QRectF &spot);
    // The list whose wheel and drags the spot swallows while the coachmark shows.
    void holdList(ReaderScrollView *list);
    // The card's box and the arrow's box now, for tests.
    QRectF cardBox() const;
    QRectF arrowBox() const;
    AnimationController &bob() const { return *m_bob; }

    static QString titleText() { return QStringLiteral("Tap a verse for its commentaries"); }
    static QString holdText() { return QStringLiteral("Hold"); }
    static QString hintRestText() { return QStringLiteral(" a word for its Hebrew or Greek"); }

Q_SIGNALS:
    // The card was clicked (pressed and released on it).
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QRectF hole() const;
    void updateMask();
    void paintScrim(QPainter &painter, const QColor &accent) const;
    void paintCard(QPainter &painter) const;

    QRectF m_spot;
    bool m_cardPressed = false;
    std::unique_ptr<AnimationController> m_bob;
    QPointer<ScrollPositionHold> m_hold;
};

// The curved arrow of the coachmark in `accent`, pointing up, into a box of `size`.
void paintCoachmarkArrow(QPainter &painter, const QSizeF &size, const QColor &accent);
