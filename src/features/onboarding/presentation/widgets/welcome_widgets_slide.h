#pragma once

#include "features/onboarding/domain/showcase_content.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QImage>
#include <QWidget>

// One widget's picture, fitted inside its box without cropping over a drop shadow of the
// grid's corner radius; a picture that is not there leaves the shadow alone.
class _WidgetCard : public QWidget
{
    Q_OBJECT

public:
    _WidgetCard(ShowcaseWidgetImage image, QWidget *parent = nullptr);

    const ShowcaseWidgetImage &image() const { return m_image; }
    bool hasPicture() const { return !m_picture.isNull(); }
    void setRadius(double radius);
    double radius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShowcaseWidgetImage m_image;
    QImage m_picture;
    double m_radius = 0;
};

// The five widget pictures: the letter at full width, the verse and the streak side by
// side, the hymn and the Lord's Day; at most 320 wide, corners and gaps scaled to it.
class _WidgetGrid : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit _WidgetGrid(QWidget *parent = nullptr);

    const QList<_WidgetCard *> &cards() const { return m_cards; }
    // The grid's width within `available`.
    static double gridWidth(double available);

    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QRectF> boxes(double available) const;

    QList<_WidgetCard *> m_cards;
};

// "Right on your home screen": the pictures of the five home-screen widgets and how to add
// one. It shows pictures only and asks the desktop nothing.
class WelcomeWidgetsSlide : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeWidgetsSlide(QWidget *parent = nullptr);

    _WidgetGrid *grid() const { return m_grid; }

private:
    _WidgetGrid *m_grid;
};

// The hint under the grid: an add-to-home-screen icon and how to add a widget.
QWidget *_addHint(QWidget *parent = nullptr);
