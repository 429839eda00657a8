#pragma once

#include "models/plate_entry.h"

#include <QObject>
#include <QRectF>

#include <chrono>
#include <functional>
#include <memory>

class AnimationController;
class QPainter;
class TickerProvider;

// The small chip the reader sets after a verse that has artwork: a picture icon on a
// primary-tinted rounded box, filled while the artwork is open.
class PlateMarkGlyph
{
public:
    // 3 px of room on each side of the chip in the running text.
    static constexpr double kSideSpace = 3.0;

    // The chip's box: 0.92 × the text size, within 13 … 24.
    static double boxFor(double fontSize);
    static void paint(QPainter &painter, const QRectF &box, bool active);
};

// The unfolding and folding of one verse's artwork. It outlives the prose rows that show
// it (they are rebuilt whenever the reader updates), so a rebuild never restarts it: the
// reader keeps one per open or closing verse.
class InlinePlateMotion : public QObject
{
    Q_OBJECT
public:
    static constexpr double kCloseShare = 0.75;

    // Starts unfolding at once when `expanded`; folded otherwise (a block first seen
    // closing folds from open).
    InlinePlateMotion(TickerProvider &ticker, std::chrono::milliseconds duration, bool expanded);
    ~InlinePlateMotion() override;

    // Unfolds or folds from where the motion is; instant while animations are off.
    void setExpanded(bool expanded);
    bool expanded() const { return m_expanded; }

    // The composed motion: height share (rises a little past 1 before settling), width
    // share (0.06 → 1), opacity and the settle offset as a share of the block's height.
    double size() const;
    double spread() const;
    double fade() const;
    double settle() const;
    const AnimationController &controller() const { return *m_controller; }

Q_SIGNALS:
    void changed();
    // Fully folded after folding.
    void closed();

private:
    std::unique_ptr<AnimationController> m_controller;
    std::chrono::milliseconds m_duration;
    bool m_expanded;
};

// The artwork of a verse, inline between it and the next: one card per plate (picture,
// title, credit, maker and date, licence) and a "Hide artwork" button, painted by the
// prose row that carries it and shaped by its motion.
class InlinePlateBlock
{
public:
    static constexpr double kAbove = 14.0;
    static constexpr double kBelow = 18.0;
    static constexpr double kCardGap = 14.0;
    static constexpr double kThumbHeight = 200.0;
    static constexpr double kRadius = 12.0;

    InlinePlateBlock(QList<PlateEntry> plates, const InlinePlateMotion *motion);

    // The unfolded height.
    double contentHeight(double width) const;
    // The height the row gives it now (content × the motion's size).
    double height(double width) const;
    void paint(QPainter &painter, QPointF topLeft, double width) const;
    // The "Hide artwork" button, relative to the block's top left, while it is shown.
    QRectF hideButtonRect(double width) const;
    const QList<PlateEntry> &plates() const { return m_plates; }

private:
    double cardHeight(const PlateEntry &plate, double width) const;
    void paintCard(QPainter &painter, const PlateEntry &plate, const QRectF &card) const;
    QStringList cardLines(const PlateEntry &plate) const;

    QList<PlateEntry> m_plates;
    const InlinePlateMotion *m_motion;
};
