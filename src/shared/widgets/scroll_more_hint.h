#pragma once

#include "utils/curves.h"

#include <QAbstractButton>
#include <QColor>
#include <QGradientStops>
#include <QPointer>
#include <QWidget>

class AnimationController;
class PageController;
class QAbstractScrollArea;
class TickerProvider;
class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;

// Fades the top and bottom edges of a scrolling list while content lies beyond them, and
// shows a small double chevron at the bottom while more lies below. Wraps a widget that
// is, or contains, a vertical scroll area (a ReaderScrollView or any Qt scroll area).
class ScrollMoreHint : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kEdgeSlack = 4.0;
    static constexpr double kMaxFadeFraction = 0.45;
    static constexpr int kChevronFadeMs = 200;
    static constexpr int kChevronBottom = 6;

    // The chevron fades on `ticker` (the system one by default).
    ScrollMoreHint(QWidget *child, double fadeExtent, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    bool moreBelow() const { return m_moreBelow; }
    bool moreAbove() const { return m_moreAbove; }
    // Fades the edges into `colour` (the surface the list lies on) by veils painted over
    // the list instead of making its edges transparent: nothing beneath the list's own
    // surface (the page under a popup) can show through the fade. An invalid colour goes
    // back to the transparent fade.
    void setFadeColour(const QColor &colour);
    QColor fadeColour() const { return m_fadeColour; }
    // The edge mask: opacity at 0, f, 1 − f and 1 of the child's height (f the fade extent
    // over the height, at most 0.45); empty while no edge fades.
    QGradientStops maskStops() const;
    double chevronOpacity() const;
    // Follows `scroll` from now on: the child replaced the scroll area it holds.
    void watch(QAbstractScrollArea *scroll);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Chevron;
    class Veil;
    void sync();
    void updateMask();

    QWidget *m_child;
    QPointer<QAbstractScrollArea> m_scroll;
    double m_fadeExtent;
    bool m_moreBelow = false;
    bool m_moreAbove = false;
    QGraphicsOpacityEffect *m_effect;
    QColor m_fadeColour;
    Veil *m_veil = nullptr;
    Chevron *m_chevron;
    AnimationController *m_chevronFade;
};

// The page position (such as "2 / 5") between a previous and a next chevron, under a page
// view. With a single page (or none) only the position, or the given centre view, shows.
class PagerNavFooter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPageMs = 260;

    PagerNavFooter(PageController *controller, int index, int count, QWidget *parent = nullptr);

    void setIndex(int index);
    void setCount(int count);
    // Replaces the computed position text.
    void setPositionLabel(const QString &label);
    void setTooltips(const QString &previous, const QString &next);
    // Replaces the position text with a view of the caller's (page dots); taken over.
    void setCentre(QWidget *centre);

    bool canPage() const { return m_count > 1; }
    int shownIndex() const;
    QString positionText() const;
    // The chevrons; null while the footer cannot page.
    QAbstractButton *previousButton() const { return m_previous; }
    QAbstractButton *nextButton() const { return m_next; }

private:
    void rebuild();
    void go(int delta);

    QPointer<PageController> m_controller;
    int m_index;
    int m_count;
    QString m_label;
    QString m_previousTip;
    QString m_nextTip;
    QPointer<QWidget> m_centre;
    QHBoxLayout *m_row;
    QLabel *m_position;
    QAbstractButton *m_previous = nullptr;
    QAbstractButton *m_next = nullptr;
};
