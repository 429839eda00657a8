// The word-interaction holds as the reader serves them (the drawer, the frozen verse list,
// the word-study sheet), and the two selection handles: a layer over the verse list's
// viewport, rebuilt on every bump, with rectangles resolved after the frame.

#include "features/bible/presentation/screens/words/bible_screen_word_study.h"

#include "constants/bible_translations.h"
#include "features/bible/domain/reading_surface/selection_handle_geometry.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study_sheets.h"
#include "features/bible/presentation/screens/words/bible_screen_words_host.h"
#include "features/bible/presentation/widgets/reading_surface/selection_handles.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/scroll_position_hold.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QMouseEvent>

namespace {

// Keeps the handles layer on the list's viewport as either moves or resizes.
class ViewportFollower : public QObject
{
public:
    // The filter is a child of its parent object and goes with it; Qt drops a destroyed filter
    // from the objects it was installed on, so nothing has to be removed by hand.
    ViewportFollower(QObject *parent, std::function<void()> moved)
        : QObject(parent)
        , m_moved(std::move(moved))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt sends Resize and Move once the geometry has changed, so the callback reads the new
        // position and size.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
            m_moved();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_moved;
};

// Watches the finger on the list's viewport.
class PointerWatch : public QObject
{
public:
    PointerWatch(QObject *parent, std::function<void(bool down)> changed)
        : QObject(parent)
        , m_changed(std::move(changed))
    { }

protected:
    // Returning false passes the event on, so the list still gets the presses that are observed
    // here.
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                m_changed(true);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                m_changed(false);
            }
            break;
        // A viewport hidden in the middle of a press may get no release, so hiding counts as a
        // lift. Otherwise the pointer would stay marked as down.
        case QEvent::Hide:
            m_changed(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void(bool)> m_changed;
};

} // namespace

void BibleScreenWordStudy::attachList(ReaderScrollView *list)
{
    // Attaching the same list again must do nothing: a second pass would build another layer and
    // install the filters and connections twice.
    if (!list || m_list == list) {
        return;
    }
    m_list = list;
    m_registry.setViewOnce(list);
    // The layer is a sibling of the list, placed in the coordinates of their shared parent. A list
    // without a parent hosts the layer itself. Either way the host is an ancestor of the viewport,
    // which mapTo() in placeHandlesLayer() needs.
    QWidget *host = list->parentWidget() ? list->parentWidget() : list;
    m_handlesLayer = new SelectionHandlesLayer(host, m_reader.deps().ticker);
    // The handles follow the text: the first of the list's scroll listeners.
    QObject::connect(list, &ReaderScrollView::pixelsChanged, m_handlesLayer, [this] { m_handleRects.onScrollUpdate(); });
    QObject::connect(list, &ReaderScrollView::laidOut, m_handlesLayer, [this] {
        // The queue is emptied before its callbacks run. One that calls onNextFrame() again
        // therefore lands in the fresh queue and waits for the next layout, without changing the
        // list being walked.
        for (const std::function<void()> &run : std::exchange(m_nextFrame, {})) {
            run();
        }
    });
    // The layer is moved before the bump because token rectangles are measured relative to the
    // layer's origin.
    auto *follower = new ViewportFollower(m_handlesLayer, [this] {
        placeHandlesLayer();
        m_handleRects.bump();
    });
    // Both widgets are watched: a move of the list shifts the viewport on the host, yet the
    // viewport gets no Move event for it, since its position inside the list is unchanged.
    list->viewport()->installEventFilter(follower);
    list->installEventFilter(follower);
    list->viewport()->installEventFilter(new PointerWatch(m_handlesLayer, [this](bool down) {
        runGuarded(
            [this, down] {
                // The flag is stored first, so pointerLifted() runs with the new state.
                m_pointerDown = down;
                if (!down || m_heldLongPress) {
                    // A new press also ends a hold whose lift never arrived.
                    pointerLifted();
                }
            },
            QStringLiteral("BibleScreen"));
    }));
    // The filters report later changes, so the first placement is made here.
    placeHandlesLayer();
}

void BibleScreenWordStudy::placeHandlesLayer()
{
    if (!m_handlesLayer || !m_list) {
        return;
    }
    QWidget *viewport = m_list->viewport();
    const QPoint origin = viewport->mapTo(m_handlesLayer->parentWidget(), QPoint(0, 0));
    const QRect area(origin, viewport->size());
    if (m_handlesLayer->geometry() != area) {
        m_handlesLayer->setGeometry(area);
    }
}

// Each delay gives its own bump: {16, 180} rebuilds twice, so a layout that settles late is still
// picked up.
void BibleScreenWordStudy::kickSelectionHandlesResolve(const QList<int> &delays)
{
    QPointer<QObject> reader(&m_reader.lifetime());
    for (const int delay : delays) {
        m_reader.deps().scheduler->schedule(std::chrono::milliseconds(delay), [this, reader] {
            // The task can fire after the reader is gone. The guard is tested first because
            // m_reader is reached through this object.
            if (reader && m_reader.mounted()) {
                m_handleRects.bump();
            }
        });
    }
}

bool BibleScreenWordStudy::rightToLeft() const
{
    // With no translation loaded, or with an id that is not found, the text counts as left to
    // right.
    const BibleTranslation *translation = m_reader.loadedTranslationId() ? translationById(*m_reader.loadedTranslationId()) : nullptr;
    return translation && translation->rightToLeft;
}

// Gives the handle's rectangle in screen coordinates, or none while the layer or that handle is
// not shown.
std::optional<QRectF> BibleScreenWordStudy::handleGlobalRect(bool start) const
{
    if (!m_handlesLayer || !m_handlesLayer->isVisible()) {
        return std::nullopt;
    }
    const SelectionHandle *handle = start ? m_handlesLayer->startHandle() : m_handlesLayer->endHandle();
    if (handle->isHidden()) {
        return std::nullopt;
    }
    return QRectF(handle->mapToGlobal(QPoint(0, 0)), QSizeF(handle->size()));
}

// WordInteractionHost.

bool BibleScreenWordStudy::mounted() const
{
    return m_reader.mounted();
}

void BibleScreenWordStudy::startTextSelection()
{
    m_reader.deps().drawer->startTextSelection();
}

void BibleScreenWordStudy::endTextSelection()
{
    m_reader.deps().drawer->endTextSelection();
}

bool BibleScreenWordStudy::holdVersesScroll()
{
    if (!m_list) {
        return false;
    }
    // The earlier hold is destroyed before the next one is built, so two holds from here do not
    // overlap on the list. Without an earlier hold the delete does nothing.
    delete m_scrollHold.data();
    m_scrollHold = new ScrollPositionHold(*m_list, m_list);
    return true;
}

void BibleScreenWordStudy::releaseVersesScroll()
{
    delete m_scrollHold.data();
}

void BibleScreenWordStudy::scrollSelectedWordIntoView(const QString &wordId, double alignment, bool allowDuringHandleTouch)
{
    m_reader.wordStudySheets().scrollSelectedWordIntoView(wordId, alignment, allowDuringHandleTouch);
}

void BibleScreenWordStudy::clearPressedVerse()
{
    if (m_reader.pressed().verse) {
        // The state is copied and just its verse is reset, so whatever else is pressed stays
        // pressed.
        PressedState next = m_reader.pressed();
        next.verse.reset();
        m_reader.setPressedState(next);
    }
}

void BibleScreenWordStudy::clearActiveAlignmentGroup()
{
    m_reader.wordStudySheets().clearActiveAlignmentGroup();
}

void BibleScreenWordStudy::closeWordStudySheet()
{
    m_reader.wordStudySheets().closeWordStudySheet();
}

void BibleScreenWordStudy::clearTokenKeys()
{
    m_registry.clear();
    m_pressLooks->clear();
}

void BibleScreenWordStudy::forgetReleasedVerses()
{
    // The order matters: the registry drops its released verses first, then the selection keeps
    // the scopes of verses the registry still reports as built. The other way round, scopes of
    // verses about to be dropped would survive.
    m_registry.forgetReleasedVerses();
    m_selection.keepBuiltVerseScopes([this](const QString &verseId) { return m_registry.isBuilt(verseId); });
}

void BibleScreenWordStudy::clearHandleRects()
{
    m_handleRects.clear();
}

// SelectionHandleRectsHost.

bool BibleScreenWordStudy::layerLaidOut() const
{
    return m_handlesLayer && m_list && m_list->isVisible();
}

std::optional<QRectF> BibleScreenWordStudy::viewportRect() const
{
    if (!m_list || !m_handlesLayer || !m_list->viewport()->isVisible()) {
        return std::nullopt;
    }
    QWidget *viewport = m_list->viewport();
    // The list and the layer may be siblings, so the position goes through screen coordinates. The
    // result is in the layer's coordinates, like that of tokenRect().
    return QRectF(m_handlesLayer->mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0))), QSizeF(viewport->size()));
}

std::optional<QRectF> BibleScreenWordStudy::tokenRect(const QString &wordId) const
{
    // A word id is a verse id, a bar and a token number. Splitting at the last bar lets the verse
    // id hold bars itself: "a|b|7" is token 7 of verse "a|b". An id without a bar, or with a tail
    // that is no number, has no rectangle.
    const qsizetype bar = wordId.lastIndexOf(QLatin1Char('|'));
    if (bar < 0 || !m_handlesLayer) {
        return std::nullopt;
    }
    bool ok = false;
    const int token = wordId.mid(bar + 1).toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    // The registry already measures the flow item a token is: a banded token's item is the
    // band's flow child.
    const std::optional<QRectF> global = m_registry.wordTokenGlobalRect(wordId.left(bar), token);
    if (!global) {
        return std::nullopt;
    }
    // The layer's screen origin is subtracted: a token at (340, 520) under a layer at (300, 200)
    // lies at (40, 320) in the layer.
    return global->translated(-QPointF(m_handlesLayer->mapToGlobal(QPoint(0, 0))));
}

void BibleScreenWordStudy::afterFrame(std::function<void()> callback)
{
    FrameScheduler::instance().postFrame(&m_reader.lifetime(), std::move(callback));
}

void BibleScreenWordStudy::onNextFrame(std::function<void()> callback)
{
    // Unlike afterFrame(), this waits for the list's laidOut signal, so the callback stays queued
    // until the list lays out again.
    m_nextFrame.append(std::move(callback));
}

void BibleScreenWordStudy::rebuildLayer()
{
    if (!m_handlesLayer) {
        return;
    }
    placeHandlesLayer();
    const std::optional<VerseSelectionBounds> bounds = m_selection.currentSelectionBounds();
    const std::optional<QRectF> &start = m_handleRects.startRect();
    const std::optional<QRectF> &end = m_handleRects.endRect();
    // One resolved rectangle is enough to go on, as slotOf() gives the other handle no slot.
    // Without a selection or any rectangle both handles are taken away.
    if (!bounds || (!start && !end)) {
        m_handlesLayer->place(std::nullopt, {}, std::nullopt, {});
        return;
    }
    const bool rtl = rightToLeft();
    const auto configFor = [this, rtl](bool isStart) {
        SelectionHandle::Config config;
        config.isStart = isStart;
        config.barOnLeft = SelectionHandleGeometry::barOnLeft(isStart, rtl);
        // Both limits are read at this rebuild, so after a change of the selection they are as old
        // as the last rebuild.
        config.canExpand = m_selection.canExpandSelectionBoundary(isStart);
        config.canContract = m_selection.canContractSelectionBoundary(isStart);
        // The callbacks outlive this call, so they capture isStart by value and ask m_selection
        // afresh when they run.
        config.onExpand = [this, isStart] { m_selection.adjustSelectionFromHandle(true, isStart); };
        config.onContract = [this, isStart] { m_selection.adjustSelectionFromHandle(false, isStart); };
        config.onDragTo
            = [this, isStart](QPointF global) { m_selection.setSelectionBoundaryFromGlobalPosition(isStart, global.x(), global.y()); };
        config.onTouchStart = [this] { m_interaction.beginSelectionHandleTouchHold(); };
        config.onTouchEnd = [this] { m_interaction.endSelectionHandleTouchHold(); };
        return config;
    };
    const auto slotOf = [rtl](bool isStart, const std::optional<QRectF> &token) -> std::optional<QRect> {
        if (!token) {
            return std::nullopt;
        }
        return SelectionHandleGeometry::slotRect(isStart, rtl, *token).toRect();
    };
    m_handlesLayer->place(slotOf(true, start), configFor(true), slotOf(false, end), configFor(false));
}
