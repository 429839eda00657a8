#pragma once

#include "shared/state/page_controller_state.h"
#include "utils/curves.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class PageView;
class TickerProvider;

// Drives a page view that may not exist or be laid out yet, and outlives the views built
// for it (a sheet rebuilds its pager; a carousel reads its page before the first layout).
// Views that move with the pages listen to `positionChanged`.
class PageController : public QObject
{
    Q_OBJECT

public:
    explicit PageController(QObject *parent = nullptr);
    PageController(int initialPage, QObject *parent);

    // The view it drives from now on; the one before is let go.
    void attach(PageView *view);
    PageView *view() const { return m_view; }
    int initialPage() const { return m_initialPage; }
    // True once the page view is attached, shown and laid out.
    virtual bool hasClients() const;
    // The attached view's fractional page; none before it is laid out.
    std::optional<double> position() const;
    PageControllerState state() const;

    virtual void animateToPage(int page, int ms, Curve curve);
    void jumpToPage(int page);

Q_SIGNALS:
    void positionChanged(double position);
    // The page under the view's middle changed: a swipe passed half way, or a move began.
    void pageChanged(int page);

private:
    QPointer<PageView> m_view;
    QMetaObject::Connection m_position;
    QMetaObject::Connection m_page;
    int m_initialPage = 0;
};

// Pages side by side, one per viewport width, moved by its controller, by a horizontal
// pointer drag that snaps to a page when let go, or by a horizontal wheel or the arrow
// keys. A page is built when it comes next to the one in view and kept from then on, so a
// long row of cards costs what three do. Pages out of view are hidden, so a view that asks
// whether it is shown learns that it was paged away.
class PageView : public QWidget
{
    Q_OBJECT

public:
    using PageBuilder = std::function<QWidget *()>;
    // How far the pointer moves before a press becomes a drag.
    static constexpr int kDragSlop = 8;
    // A drag let go this far from where it started goes on to the next page.
    static constexpr double kFlingFraction = 0.2;
    static constexpr int kSettleMs = 260;

    explicit PageView(QList<PageBuilder> builders, int page, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~PageView() override;

    int count() const { return int(m_builders.size()); }
    // The page under the middle of the view.
    int currentPage() const { return m_current; }
    // The fractional page in view.
    double position() const;
    bool isDragging() const { return m_dragging; }
    // Builds the page when it is not built yet.
    QWidget *page(int index);
    bool isBuilt(int index) const { return m_pages.value(index) != nullptr; }
    void animateToPage(int page, int ms, Curve curve);
    void jumpToPage(int page);
    // Shows the pages at a fractional position (clamped to the pages), as a drag does: the
    // page changes once the position passes half way to the next.
    void setPosition(double position);
    // Each page this fraction of the view's width (1 by default), so that the next page
    // peeks in at the right edge.
    void setViewportFraction(double fraction);
    double viewportFraction() const { return m_fraction; }

Q_SIGNALS:
    void pageChanged(int page);
    void positionChanged(double position);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();
    void settle(int page);
    int pageWidth() const;

    QList<PageBuilder> m_builders;
    QList<QWidget *> m_pages;
    int m_current = 0;
    double m_from = 0;
    double m_to = 0;
    double m_wheel = 0;
    double m_fraction = 1;
    AnimationController *m_motion;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    double m_pressPosition = 0;
};
