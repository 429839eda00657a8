/*
 * Shows a score as three layers of equal size inside a scroll area: the stage, the page image and
 * the cursor. Changed inputs take one of two routes: relayout works out the scale, sizes the
 * layers and requests a page image, while the lighter refreshCursor only builds a new cursor
 * painter. A full relayout ends with refreshCursor as well, since the cursor depends on the scale.
 * Each progress change refreshes the cursor and then lets followCursor scroll vertically. A
 * relayout that changed the scale or the view's height posts the same follow step.
 */
#include "features/hymns/presentation/widgets/hymn_score_view.h"

#include "features/hymns/application/hymn_preferences_store.h"
#include "features/hymns/application/hymn_progress_notifier.h"
#include "features/hymns/application/hymn_score_geometry.h"
#include "features/hymns/presentation/widgets/hymn_score_cursor_painter.h"
#include "features/hymns/presentation/widgets/hymn_score_page.h"
#include "features/hymns/presentation/widgets/hymn_score_stage.h"
#include "services/hymns/hymn_score_playback.h"
#include "shared/platform/motion_policy.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/scroll_bar_run.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

namespace {

constexpr std::chrono::milliseconds kScoreFollowRun{240};

} // namespace

// The engraved page, drawn from the image in hand: scaled while a new size is drawn.
class HymnScorePageLayer : public QWidget
{
public:
    HymnScorePageLayer(HymnScorePage &page, QWidget *parent)
        : QWidget(parent)
        , m_page(page)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QImage &image = m_page.image();
        if (image.isNull()) {
            return;
        }
        QPainter painter(this);
        // The image is measured in device pixels, so it is divided by its ratio to compare it with
        // the widget: 1600 pixels at ratio 2 cover 800. A difference below 1 counts as a match,
        // because relayout rounds the layer's size up to whole pixels. A matching image is drawn
        // without scaling and stays sharp.
        const QSizeF logical = QSizeF(image.size()) / image.devicePixelRatio();
        if (std::abs(logical.width() - width()) < 1 && std::abs(logical.height() - height()) < 1) {
            painter.drawImage(QPointF(0, 0), image);
            return;
        }
        Q_UNUSED(event);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, width(), height()), image);
    }

private:
    HymnScorePage &m_page;
};

// The cursor's layer: a painter made for every progress change, repainting only where
// the cursor was and is, unless what it draws across the page changed.
class HymnScoreCursorLayer : public QWidget
{
public:
    explicit HymnScoreCursorLayer(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Takes over the new painter and chooses the smallest repaint that covers the change. When
    // shouldRepaint declines, the old painter stays, and the next call is compared with that one.
    // The name hides QWidget::show(), so a plain show() does not compile on this type.
    void show(HymnScoreCursorPainter painter)
    {
        if (!m_painter) {
            m_painter = std::move(painter);
            update();
            return;
        }
        if (!painter.shouldRepaint(*m_painter)) {
            return;
        }
        const HymnScoreCursorPainter::Inputs &was = m_painter->inputs();
        const HymnScoreCursorPainter::Inputs &now = painter.inputs();
        // A change in one of these inputs repaints the whole layer, since its effect is not
        // confined to the cursor's bounds. The map is compared by pointer, not by content. This
        // flag and the dirty area have to be worked out before the move below, which replaces the
        // old painter and empties the new one.
        const bool acrossPage = was.verse != now.verse || was.scale != now.scale || was.accent != now.accent
            || was.maskLyrics != now.maskLyrics || was.maskColor != now.maskColor || was.map != now.map;
        const QRectF dirty = m_painter->cursorBounds() | painter.cursorBounds();
        m_painter = std::move(painter);
        if (acrossPage) {
            update();
        } else if (!dirty.isEmpty()) {
            // Rounds outwards, so that a cursor with fractional edges leaves no strip behind: a
            // span from 10.4 to 12.6 is repainted from 10 to 13.
            update(dirty.toAlignedRect());
        }
    }

    const std::optional<HymnScoreCursorPainter> &painter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!m_painter) {
            return;
        }
        QPainter painter(this);
        m_painter->paint(painter, event->rect());
    }

private:
    std::optional<HymnScoreCursorPainter> m_painter;
};

HymnScoreView::HymnScoreView(Inputs inputs, QWidget *parent)
    : HymnScoreView(std::move(inputs), Deps{}, parent)
{ }

HymnScoreView::HymnScoreView(Inputs inputs, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_deps(deps)
    , m_preferences(deps.preferences ? *deps.preferences : AppStores::instance().hymnPreferences())
    , m_scroll(new QScrollArea(this))
    , m_box(new QWidget)
    , m_stage(new HymnScoreStage(deps.ticker, m_box))
    , m_page(new HymnScorePage(this))
    , m_follow(new ScrollBarRun(deps.ticker, this))
{
    // Created here and not in the initializer list, because it needs m_page, which is declared
    // after it and so initialized later. Siblings stack in the order they are created, so the
    // stage lies at the bottom, the page above it and the cursor on top.
    m_pageLayer = new HymnScorePageLayer(*m_page, m_box);
    m_cursor = new HymnScoreCursorLayer(m_box);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // relayout sets the size of m_box itself; with a resizable widget the scroll area would
    // override it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Hands m_box, created without a parent, to the scroll area, which owns it from here on.
    m_scroll->setWidget(m_box);
    // Has to come after setWidget, which turns background filling on for the widget it is given.
    m_box->setAutoFillBackground(false);

    connect(m_page, &HymnScorePage::updated, this, [this] {
        m_pageLayer->update();
        Q_EMIT pageUpdated();
    });
    connect(m_page, &HymnScorePage::failed, this, &HymnScoreView::pageFailedToLoad);
    // The zoom is read anew in relayout, so a change in the store needs no argument passed along.
    connect(&m_preferences, &HymnPreferencesStore::changed, this, &HymnScoreView::relayout);

    // The first inputs go straight to the stage and the page. setSvg and setMap would compare them
    // with m_inputs, find them equal and return without passing them on.
    m_stage->setMap(m_inputs.map);
    m_stage->setAccent(m_inputs.accent);
    m_page->setSvg(m_inputs.svg);
    setProgress(m_inputs.progress);
    relayout();
}

HymnScoreView::~HymnScoreView() = default;

void HymnScoreView::setSvg(const QString &svg)
{
    if (svg == m_inputs.svg) {
        return;
    }
    m_inputs.svg = svg;
    m_page->setSvg(svg);
    relayout();
}

void HymnScoreView::setMap(std::shared_ptr<const HymnScoreMap> map)
{
    // Compares pointers, so an equal map in another object still counts as new.
    if (map == m_inputs.map) {
        return;
    }
    m_inputs.map = std::move(map);
    m_stage->setMap(m_inputs.map);
    relayout();
}

void HymnScoreView::setProgress(HymnProgressNotifier *progress)
{
    // The old notifier is disconnected first, or it would go on moving the cursor; setting the
    // same one again would also make onProgress run twice per change. m_progress is a QPointer, so
    // a notifier destroyed in the meantime reads as null here.
    if (m_progress) {
        disconnect(m_progress, nullptr, this, nullptr);
    }
    m_inputs.progress = progress;
    m_progress = progress;
    if (m_progress) {
        connect(m_progress, &HymnProgressNotifier::valueChanged, this, &HymnScoreView::onProgress);
    }
    m_stage->setProgress(progress);
    refreshCursor();
}

void HymnScoreView::setVerse(int verse)
{
    if (verse == m_inputs.verse) {
        return;
    }
    m_inputs.verse = verse;
    refreshCursor();
}

void HymnScoreView::setShowLyrics(bool show)
{
    if (show == m_inputs.showLyrics) {
        return;
    }
    m_inputs.showLyrics = show;
    refreshCursor();
}

void HymnScoreView::setColors(const QColor &ink, const QColor &accent, const QColor &mask)
{
    // Ink is part of the page image, so a new ink needs a new request through relayout. Accent and
    // mask are used by the stage and the cursor painter, for which refreshCursor is enough.
    const bool inkChanged = ink != m_inputs.ink;
    m_inputs.ink = ink;
    m_inputs.accent = accent;
    m_inputs.mask = mask;
    m_stage->setAccent(accent);
    if (inkChanged) {
        relayout();
    } else {
        refreshCursor();
    }
}

QSize HymnScoreView::contentSize() const
{
    return m_box->size();
}

bool HymnScoreView::isFollowing() const
{
    return m_follow->isRunning();
}

bool HymnScoreView::pageReady() const
{
    return m_page->isCurrent();
}

bool HymnScoreView::pageFailed() const
{
    return m_page->hasFailed();
}

void HymnScoreView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void HymnScoreView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    relayout();
}

bool HymnScoreView::event(QEvent *event)
{
    // A move to a screen of another pixel ratio draws the page again.
    if (event->type() == QEvent::ScreenChangeInternal) {
        relayout();
    }
    return QWidget::event(event);
}

// Works everything out from the current inputs, so callers need not say what changed. Without a
// map of positive width, or while the view has no width, it only fits the scroll area and leaves
// the earlier scale and layers as they are.
void HymnScoreView::relayout()
{
    m_scroll->setGeometry(rect());
    const std::shared_ptr<const HymnScoreMap> &map = m_inputs.map;
    if (!map || map->width() <= 0 || width() <= 0) {
        return;
    }
    const double zoom = m_preferences.scoreZoom();
    const double height = this->height();
    double width = this->width();
    double scale = HymnScoreGeometry::fitScale(*map, width, height) * zoom;
    // A page taller than the view takes a vertical scroll bar, which takes width.
    if (map->height() * scale > height) {
        // The fit is repeated for the narrower width: 800 px with a 15 px scroll bar leaves 785.
        // The result is kept even if the page now fits the height, so the layout does not swing
        // between the two widths.
        width = std::max(1.0, width - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll));
        scale = HymnScoreGeometry::fitScale(*map, width, height) * zoom;
    }
    const double contentWidth = map->width() * scale;
    const double contentHeight = map->height() * scale;
    // Decided on the width before rounding. Content of 800.3 px in a view of 800 counts as
    // fitting, so the bar is off and the box is capped at 800 instead of being rounded up to 801.
    m_horizontal = HymnScoreGeometry::scrollsHorizontally(contentWidth, width);
    m_scroll->setHorizontalScrollBarPolicy(m_horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // Content no more than half a pixel wider than the view is centred, not scrolled.
    const int boxWidth = m_horizontal ? int(std::ceil(contentWidth)) : std::min(int(std::ceil(contentWidth)), int(width));
    const int boxHeight = int(std::ceil(contentHeight));
    m_box->resize(boxWidth, boxHeight);
    const QRect inside(0, 0, boxWidth, boxHeight);
    m_stage->setGeometry(inside);
    m_pageLayer->setGeometry(inside);
    m_cursor->setGeometry(inside);

    // Must be compared before the members are overwritten. A new ink, for example, leaves both
    // values alone and so causes no scrolling.
    const bool changed = scale != m_scale || height != m_viewportHeight;
    m_scale = scale;
    m_viewportHeight = height;
    m_stage->setScale(scale);
    m_page->request(QSizeF(contentWidth, contentHeight), devicePixelRatioF(), m_inputs.ink);
    m_pageLayer->update();
    refreshCursor();
    if (changed) {
        // followCursor reads the scroll bar's range and the viewport's height, which depend on the
        // geometry set above, so it is left to a posted frame instead of running in the middle of
        // the layout.
        FrameScheduler::instance().postFrame(this, [this] { followCursor(); });
    }
}

// GCC's -O3 reads the optionals this function moves as possibly unset (a false warning
// that -Werror would stop a Release build on).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void HymnScoreView::refreshCursor()
{
    // Collects the full set of inputs each time and leaves it to the cursor layer to decide what
    // to repaint, so a call with nothing new does no harm.
    HymnScoreCursorPainter::Inputs inputs;
    if (m_inputs.map) {
        // Without a notifier the bar is that of progress 0.0.
        inputs.bar = HymnScorePlayback::resolve(*m_inputs.map, m_progress ? m_progress->value() : 0.0);
    }
    inputs.map = m_inputs.map;
    inputs.verse = m_inputs.verse;
    inputs.scale = m_scale;
    inputs.accent = m_inputs.accent;
    inputs.maskLyrics = !m_inputs.showLyrics;
    inputs.maskColor = m_inputs.mask;
    inputs.reduceMotion = !MotionPolicy::animationsEnabled();
    inputs.fontFamily = font().family();
    // The view holds the pictures and lends them by pointer, so they carry over from one painter
    // to the next.
    inputs.pictures = &m_cursorPictures;
    m_cursor->show(HymnScoreCursorPainter(std::move(inputs)));
}
#pragma GCC diagnostic pop

void HymnScoreView::onProgress()
{
    refreshCursor();
    followCursor();
}

void HymnScoreView::followCursor()
{
    // A run in progress is left to finish; otherwise frequent progress changes would keep
    // restarting it. The next progress change after it ends checks the position again. A height of
    // 0 means that no layout has been completed yet.
    if (m_follow->isRunning() || !m_inputs.map || m_viewportHeight <= 0) {
        return;
    }
    const std::optional<CursorBar> bar = HymnScorePlayback::resolve(*m_inputs.map, m_progress ? m_progress->value() : 0.0);
    if (!bar) {
        return;
    }
    QScrollBar *vertical = m_scroll->verticalScrollBar();
    const HymnScoreGeometry::FollowStep step
        = HymnScoreGeometry::followStep(*bar, m_scale, vertical->value(), m_scroll->viewport()->height(), vertical->maximum());
    // Scroll bars take whole pixels, so a target of 120.6 becomes 121.
    const int target = int(std::lround(step.target));
    switch (step.kind) {
    case HymnScoreGeometry::FollowStep::Kind::Stay:
        break;
    case HymnScoreGeometry::FollowStep::Kind::Jump:
        vertical->setValue(target);
        break;
    case HymnScoreGeometry::FollowStep::Kind::Animate:
        m_follow->run(vertical, target, kScoreFollowRun, Curves::easeOut());
        break;
    }
}
