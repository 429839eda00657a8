#pragma once

#include "features/onboarding/domain/showcase_content.h"
#include "shared/widgets/picture_cache.h"

#include <QWidget>

class AnimationController;
class QPainter;
class TickerProvider;

// One tile of a library's row, painted in `box`: the tint of `colour`, the tile's graphic
// (the person's portrait once it arrived, else the library's picture when it has one, else
// its icon) and the name in two lines at most.
void _tile(QPainter &painter, const QRectF &box, const LibraryItem &item, const LibraryShowcase &showcase, Color colour);
// The row's verse chip (or "Soon" in the muted colour), its right edge at `right` and
// centred on `centreY`; answers its box.
QRectF _chip(QPainter &painter, const LibraryShowcase &showcase, double right, double centreY);

// A row of tiles drifting sideways without end at 24 px a second: one set of the tiles is
// painted once into a picture and two copies of it are shifted each frame. It stands still,
// left-aligned, while animations are off, and follows that setting as it changes.
class LibraryMarquee : public QWidget
{
    Q_OBJECT

public:
    LibraryMarquee(
        LibraryShowcase showcase, int direction, double opacity = 1, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~LibraryMarquee() override;

    int direction() const { return m_direction; }
    double setWidth() const { return m_setWidth; }
    int periodMs() const;
    bool drifting() const;
    // Where the first copy stands now.
    double shift() const;
    const AnimationController *controller() const { return m_ctrl; }

    QSize sizeHint() const override { return QSize(int(m_setWidth), 74); }
    QSize minimumSizeHint() const override { return QSize(0, 74); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void sync();
    void _oneSet(QPainter &painter) const;

    LibraryShowcase m_showcase;
    int m_direction;
    double m_opacity;
    double m_setWidth;
    QList<Color> m_palette;
    AnimationController *m_ctrl;
    PictureCache m_set;
};

// One library: a card whose left part is the drifting tiles and whose right part names the
// library beside its verse chip; drawn at 60 % when the library is still to come.
class _LibraryRow : public QWidget
{
    Q_OBJECT

public:
    _LibraryRow(LibraryShowcase showcase, int direction, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const LibraryShowcase &showcase() const { return m_showcase; }
    LibraryMarquee *marquee() const { return m_marquee; }
    double opacity() const { return m_showcase.comingSoon ? 0.6 : 1.0; }
    // The chip's text and colour as drawn.
    QString chipText() const;
    Color chipColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, 94); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double sideWidth() const;

    LibraryShowcase m_showcase;
    LibraryMarquee *m_marquee;
    PicturesForLook<QSize> m_card;
};

// "Libraries linked to Scripture": the five libraries, alternate rows drifting the other
// way. Nothing on it can be pressed.
class WelcomeLibrariesSlide : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeLibrariesSlide(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const QList<_LibraryRow *> &rows() const { return m_rows; }

private:
    QList<_LibraryRow *> m_rows;
};
