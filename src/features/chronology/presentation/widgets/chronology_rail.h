#pragma once

#include "features/chronology/domain/chronology_hold_window.h"
#include "features/chronology/presentation/widgets/chronology_rail_views.h"
#include "shared/widgets/reader_chronology_rail.h"
#include "utils/scheduler.h"

#include <QPointer>
#include <QRectF>

#include <optional>

class AnimationController;
class ChronologyIndex;
class TickerProvider;

// The overlay card of a scrub: shown over the root navigator's overlay layer under the
// strip, rebuilt on every move and zoom step, removed on reset, hide and destruction.
class ChronologyPeekHost
{
public:
    virtual ~ChronologyPeekHost();

    ChronologyPeek *peek() const { return m_peek; }

protected:
    // The strip's rectangle in the overlay's coordinates; none before it is laid out or
    // without an overlay.
    std::optional<QRectF> railRect() const;
    void showPeek(std::optional<double> scrub);
    void removePeek();

    virtual QWidget *peekStrip() const = 0;
    virtual const ChronologyIndex *peekIndex() const = 0;

private:
    QWidget *overlay() const;

    QPointer<ChronologyPeek> m_peek;
};

// The reader's date rail: a strip standing for the whole chronology with a cursor at the
// passage being read, and the label line under it. Pressing or dragging along the strip
// floats a card naming the year and the passage there; resting 550 ms zooms the strip into
// a window a twelfth of the rail wide with a tick per passage; letting go reports the
// rail fraction there. Without eras it takes no room.
class ChronologyRail : public ReaderChronologyRail, protected ChronologyHoldWindow, public ChronologyPeekHost
{
    Q_OBJECT

public:
    static constexpr int kDwellMs = 550;
    static constexpr int kZoomMs = 260;
    static constexpr double kTicksFrom = 0.6;

    // Over `index` (the app's when null); the zoom runs on `ticker` and the dwell waits on
    // `scheduler` (the system's when null).
    explicit ChronologyRail(const ChronologyIndex *index = nullptr, TickerProvider *ticker = nullptr, Scheduler *scheduler = nullptr,
        QWidget *parent = nullptr);
    ~ChronologyRail() override;

    void setPericope(const std::optional<Pericope> &pericope) override;
    const std::optional<Pericope> &pericope() const override { return m_pericope; }
    void setOnRelease(std::function<void(double fraction)> onRelease) override { m_onRelease = std::move(onRelease); }
    void setOnMeanwhile(std::function<void()> onMeanwhile) override;
    const std::function<void(double fraction)> &onRelease() const override { return m_onRelease; }
    const std::function<void()> &onMeanwhile() const override { return m_onMeanwhile; }

    // The pointer at `position` on the strip `width` wide (a press, a drag or a long press
    // moving); a release; a cancelled drag.
    void updateFrom(QPointF position, double width);
    void release();
    void cancel();

    std::optional<double> scrub() const { return m_scrub; }
    std::optional<double> zoomAnchor() const { return anchor; }
    double zoomProgress() const;
    std::optional<ChronologyZoomWindow> currentWindow() const;
    QWidget *strip() const { return m_strip; }
    ChronologyRailBands *bands() const { return m_bands; }
    ChronologyRailCursor *cursor() const { return m_cursor; }
    ChronologyRailMeta *meta() const { return m_meta; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    QWidget *peekStrip() const override { return m_strip; }
    const ChronologyIndex *peekIndex() const override { return m_index; }

private:
    const ChronologyIndex &index() const;
    void rebuild();
    void armDwell();
    void cancelDwell();
    void reset();
    QList<double> ticks(const std::optional<ChronologyZoomWindow> &window) const;
    bool hasEras() const;

    const ChronologyIndex *m_index;
    Scheduler &m_scheduler;
    AnimationController *m_zoom;
    std::optional<Pericope> m_pericope;
    std::function<void(double)> m_onRelease;
    std::function<void()> m_onMeanwhile;
    double m_drawn = 0;
    std::optional<double> m_scrub;
    std::optional<Scheduler::TimerId> m_dwell;

    QWidget *m_strip;
    ChronologyRailBands *m_bands;
    ChronologyRailCursor *m_cursor;
    ChronologyRailMeta *m_meta;
};
