#pragma once

#include "features/paths/domain/trivia_levels.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <optional>
#include <utility>

class QPainter;

// The book map's straight trail: each pair of neighbouring nodes joined by a green line
// once both are done, else by a row of white dots.
class TriviaTrailPainter
{
public:
    TriviaTrailPainter() = default;
    TriviaTrailPainter(QList<QPointF> centres, QList<bool> done)
        : m_centres(std::move(centres))
        , m_done(std::move(done))
    { }

    void paint(QPainter &painter, const QSizeF &size) const;
    // Whether anything drawn differs from `previous`'s: a centre or a flag.
    bool shouldRepaint(const TriviaTrailPainter &previous) const;

private:
    QList<QPointF> m_centres;
    QList<bool> m_done;
};

// A level band's curved trail: the curves through its nodes, green between done nodes,
// dotted elsewhere, and the dotted leads joining it to the bands above and below.
class TriviaLevelTrailPainter
{
public:
    TriviaLevelTrailPainter() = default;
    TriviaLevelTrailPainter(QList<TriviaTrailPoint> centres, QList<bool> done, double radius, double leadIn, double leadOut)
        : m_centres(std::move(centres))
        , m_done(std::move(done))
        , m_radius(radius)
        , m_leadIn(leadIn)
        , m_leadOut(leadOut)
    { }

    void paint(QPainter &painter, const QSizeF &size) const;
    bool shouldRepaint(const TriviaLevelTrailPainter &previous) const;

private:
    QList<TriviaTrailPoint> m_centres;
    QList<bool> m_done;
    double m_radius = 25;
    double m_leadIn = 0;
    double m_leadOut = 0;
};

// A layer under a map's nodes that paints one trail painter, deaf to the pointer. A new
// painter repaints the layer only when it draws something else than the last one.
template<typename Painter>
class TriviaTrailLayer : public QWidget
{
public:
    explicit TriviaTrailLayer(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setPainter(Painter painter)
    {
        const bool changed = !m_painter || painter.shouldRepaint(*m_painter);
        m_painter = std::move(painter);
        if (changed) {
            ++m_repaintsAsked;
            update();
        }
    }
    // How many painters asked for a repaint: those that changed nothing did not.
    int repaintsAsked() const { return m_repaintsAsked; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::optional<Painter> m_painter;
    int m_repaintsAsked = 0;
};

using TriviaTrailView = TriviaTrailLayer<TriviaTrailPainter>;
using TriviaLevelTrailView = TriviaTrailLayer<TriviaLevelTrailPainter>;
