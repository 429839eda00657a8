#pragma once

#include "features/chronology/domain/chronology_hold_window.h"
#include "features/chronology/domain/chronology_rail_geometry.h"
#include "models/pericope.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStaticText>
#include <QWidget>

#include <functional>
#include <optional>

class ChronologyIndex;
class MeanwhileButton;

// What the reader's date rail shows, each a small painted view that the rail composes and
// the settings preview shows alone. They read the chronology index they are given (the
// app's when none).

// Texts laid out once per text and font: the label line and the card change on every
// pointer move, but mostly among texts already seen.
class ChronologyTextCache
{
public:
    const QStaticText &text(const QString &text, const QFont &font);

private:
    QHash<QString, QStaticText> m_texts;
    QHash<QString, QFont> m_fonts;
};

// The strip: a band for the counted years and one per era, tinted from muted to light,
// and, while zoomed, a tick per passage of the window.
class ChronologyRailBands : public QWidget
{
public:
    explicit ChronologyRailBands(const ChronologyIndex *index = nullptr, QWidget *parent = nullptr);

    void setWindow(std::optional<ChronologyZoomWindow> window);
    void setTicks(QList<double> ticks);
    std::optional<ChronologyZoomWindow> window() const { return m_window; }
    const QList<double> &ticks() const { return m_ticks; }
    // The bands and tick positions at the strip's width.
    QList<ChronologyRailGeometry::Band> bands() const;
    QList<double> tickXs() const;

    QSize sizeHint() const override { return QSize(320, int(ChronologyRailGeometry::kStripHeight)); }

    // Paints the strip into `rect` (the bands' own view, the benchmark and grabs).
    void paintInto(QPainter &painter, const QRectF &rect) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ChronologyIndex &index() const;

    const ChronologyIndex *m_index;
    std::optional<ChronologyZoomWindow> m_window;
    QList<double> m_ticks;
};

// The cursor at the passage being read: a solid 2 px line at its drawn place, or, for a
// passage without a place on the rail, a dashed one at the left edge.
class ChronologyRailCursor : public QWidget
{
public:
    explicit ChronologyRailCursor(QWidget *parent = nullptr);

    void set(std::optional<double> fraction, bool undated);
    std::optional<double> fraction() const { return m_fraction; }
    bool undated() const { return m_undated; }
    // Whether it paints, and where.
    bool shows() const { return m_fraction || m_undated; }
    double x() const;

    void paintInto(QPainter &painter, const QRectF &rect) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<double> m_fraction;
    bool m_undated = false;
};

// Paints the undated cursor's dashes in a column as wide as its line.
class _DashedLinePainter
{
public:
    explicit _DashedLinePainter(QColor color)
        : m_color(color)
    { }
    void paint(QPainter &painter, const QRectF &rect) const;
    bool shouldRepaint(const _DashedLinePainter &old) const { return old.m_color != m_color; }

private:
    QColor m_color;
};

// The line under the strip: the passage's date, its era (or "Release to open" while
// scrubbing) and the Meanwhile pill when there is an action and no scrub.
class ChronologyRailMeta : public QWidget
{
public:
    static constexpr double kInset = 14.0;
    static constexpr double kDateGap = 9.0;
    static constexpr double kButtonGap = 8.0;
    static constexpr int kHeight = 29;

    explicit ChronologyRailMeta(const ChronologyIndex *index = nullptr, QWidget *parent = nullptr);

    void set(const std::optional<Pericope> &pericope, bool scrubbing, std::function<void()> onMeanwhile);
    ChronologyRailGeometry::MetaText text() const;
    MeanwhileButton *meanwhileButton() const { return m_button; }

    QSize sizeHint() const override { return QSize(320, kHeight); }

    void paintInto(QPainter &painter, const QRectF &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const ChronologyIndex &index() const;
    void placeButton();

    const ChronologyIndex *m_index;
    std::optional<Pericope> m_pericope;
    bool m_scrubbing = false;
    std::function<void()> m_onMeanwhile;
    MeanwhileButton *m_button;
    ChronologyTextCache m_texts;
};

// The card that floats under the strip while it is scrubbed: the year there, the nearest
// passage and how to open it. Lives on the overlay above the page; takes no input.
class ChronologyPeek : public QWidget
{
public:
    static constexpr double kRadius = 12.0;
    static constexpr double kPadding = 12.0;
    static constexpr double kShadow = 10.0;

    explicit ChronologyPeek(const ChronologyIndex *index = nullptr, QWidget *parent = nullptr);

    // `rail`: the strip's rectangle in the overlay's coordinates; `screenWidth`: the
    // overlay's width. Moves and sizes the card; hides it where the rail has no year.
    void set(double fraction, const QRectF &rail, double screenWidth);
    const std::optional<ChronologyRailGeometry::PeekText> &content() const { return m_text; }
    // The card's own rectangle in the overlay (without its shadow).
    QRectF card() const { return m_card; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ChronologyIndex &index() const;
    double layoutHeight();

    const ChronologyIndex *m_index;
    std::optional<ChronologyRailGeometry::PeekText> m_text;
    QRectF m_card;
    ChronologyTextCache m_texts;
};
