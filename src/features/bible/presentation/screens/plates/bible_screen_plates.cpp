/*
 * Keeps the artwork that opens beneath a verse, under one key per verse, in step with the reader
 * around it. A toggle changes the plate sets, which hand their changes to the reader's
 * updateState. While a verse's artwork is mounted, motionFor keeps one unfolding for it, and the
 * end of that unfolding comes back through onClosed. Scrolling to opened artwork waits for frames,
 * because the row must exist first. Deferred work checks that the reader still lives before
 * touching it.
 */
#include "features/bible/presentation/screens/plates/bible_screen_plates.h"

#include "features/bible/domain/reading_surface/verse_plates.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/plates/bible_screen_plates_host.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/plates/application/plate_index.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/feature_views/plates_views.h"
#include "shared/widgets/reader_plate_block.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"
#include "utils/curves.h"

#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>

namespace {

// Takes all it needs as parameters, which the coroutine keeps across the suspension. `reader` is a
// bare pointer, so `alive` has to be tested before it is used.
Task<> afterPlateIndexLoad(QPointer<QObject> alive, BibleScreenPlatesHost *reader, Task<> load, std::function<void()> loaded)
{
    try {
        co_await load;
    } catch (...) {
        // No artwork data: the markers show nothing.
    }
    // This is reached after a failed load too, so `loaded` must check for itself whether the index
    // is there.
    if (alive && reader->mounted()) {
        loaded();
    }
}

// Painted rows have no tooltips of their own: the artwork markers' tips are answered over
// the list's viewport.
class PlateMarkerTips final : public QObject
{
public:
    static inline const QString kName = QStringLiteral("plateMarkerTips");

    explicit PlateMarkerTips(ReaderScrollView *list)
        : QObject(list)
        , m_list(list)
    {
        setObjectName(kName);
    }

    // Returning true ends the event here, while false lets the viewport handle it as usual.
    // Positions and row tops are compared directly in viewport coordinates: with a row at top 120
    // and height 40, y 130 hits it at row y 10, and y 160 already belongs to the next row.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip) {
            return false;
        }
        const auto *help = static_cast<QHelpEvent *>(event);
        for (const RowSlot &slot : m_list->builtRows()) {
            if (help->pos().y() < slot.top || help->pos().y() >= slot.top + slot.height) {
                continue;
            }
            // A row of another kind casts to null and so gives an empty tip, just like a spot in
            // the prose without a marker.
            const auto *row = dynamic_cast<const ProseBlockRow *>(slot.row);
            const QString tip = row ? row->plateMarkerToolTip(QPointF(help->pos().x(), help->pos().y() - slot.top)) : QString();
            if (tip.isEmpty()) {
                return false;
            }
            QToolTip::showText(help->globalPos(), tip, m_list->viewport());
            return true;
        }
        return false;
    }

private:
    ReaderScrollView *m_list;
};

} // namespace

BibleScreenPlates::BibleScreenPlates(BibleScreenPlatesHost &reader)
    : m_reader(reader)
    , m_sets(std::make_unique<VersePlateSets>(
          *reader.deps().scheduler, [&reader](std::function<void()> change) { reader.updateState(std::move(change)); },
          [&reader] { return reader.mounted(); }))
{ }

BibleScreenPlates::~BibleScreenPlates() = default;

QString BibleScreenPlates::keyOf(const QString &bookId, int chapter, int verse)
{
    return plateKey(bookId, chapter, verse);
}

bool BibleScreenPlates::marksOn() const
{
    return m_reader.deps().reading->plateMarks();
}

// Can be called on every build: the tips filter is found again by its name among the list's direct
// children, so each list gets one, and its parent list deletes it. It goes in before the
// preference is checked, so it is there even while the markers are off.
void BibleScreenPlates::ensureIndex()
{
    ReaderScrollView *list = m_reader.list();
    if (list && !list->findChild<QObject *>(PlateMarkerTips::kName, Qt::FindDirectChildrenOnly)) {
        list->viewport()->installEventFilter(new PlateMarkerTips(list));
    }
    const BibleScreenDeps &deps = m_reader.deps();
    if (!marksOn() || deps.plates->isLoaded() || deps.plates->isLoading()) {
        return;
    }
    BibleScreenPlatesHost *reader = &m_reader;
    // The callback captures the host pointer rather than `this`, and runs only after the liveness
    // check in afterPlateIndexLoad.
    fireAndForget(afterPlateIndexLoad(QPointer<QObject>(&m_reader.lifetime()), reader, deps.plates->ensureLoaded(),
                      [reader] {
                          if (reader->deps().plates->isLoaded()) {
                              reader->updateState();
                          }
                      }),
        QStringLiteral("BibleScreen"));
}

bool BibleScreenPlates::isExpanded(const QString &bookId, int chapter, int verse) const
{
    return m_sets->isExpanded(plateKey(bookId, chapter, verse));
}

bool BibleScreenPlates::isMounted(const QString &bookId, int chapter, int verse) const
{
    return m_sets->isMounted(plateKey(bookId, chapter, verse));
}

void BibleScreenPlates::toggleVerse(const QString &key)
{
    if (m_sets->toggle(key)) {
        revealExpanded();
    }
}

void BibleScreenPlates::collapseAll()
{
    m_sets->collapseAll();
}

void BibleScreenPlates::onClosed()
{
    m_sets->closed();
}

// First drops the motions of verses no longer mounted, then finds or makes the one for `key`. An
// existing motion is only told its new direction, so a rebuild in mid-fold doesn't restart it.
std::shared_ptr<ReaderPlateMotion> BibleScreenPlates::motionFor(const QString &key, bool expanded)
{
    // Artwork that left the layout (another opened, or it finished closing) starts afresh.
    for (auto it = m_motions.begin(); it != m_motions.end();) {
        it = m_sets->isMounted(it.key()) ? std::next(it) : m_motions.erase(it);
    }
    // This reference points into the hash, so nothing may insert into or erase from m_motions
    // before the return.
    std::shared_ptr<ReaderPlateMotion> &motion = m_motions[key];
    if (!motion) {
        motion = ViewFactory<InlinePlateMotionView>::make(m_reader.deps().ticker, VersePlateSets::kBlockDuration, expanded);
        // Tied to the reader, which owns this: gone with it.
        QObject *reader = &m_reader.lifetime();
        QPointer<QObject> alive(reader);
        // onClosed waits for the event loop because it changes the sets, which must not happen
        // while the caller is still using this result.
        if (!motion || !expanded) {
            // Nothing to fold (no motion, or first seen already closing): closed at once.
            QTimer::singleShot(0, reader, [this, alive] {
                if (alive) {
                    onClosed();
                }
            });
        }
        if (motion) {
            QObject::connect(motion.get(), &ReaderPlateMotion::closed, reader, [this, alive] {
                if (alive) {
                    onClosed();
                }
            });
        }
    } else {
        motion->setExpanded(expanded);
    }
    return motion;
}

// Looks in at most three frames, with `tries` running 3, 2, 1. If the row is still not there on
// the last one, the artwork stays open and the list doesn't scroll.
void BibleScreenPlates::revealExpanded()
{
    // The list builds the artwork's row in its own layout, which may come a frame after
    // the rebuild that planned it: look again for a few frames.
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [this, weak = std::weak_ptr<std::function<void(int)>>(attempt)](int tries) {
        // The waiting callback keeps the attempt alive; the attempt only knows itself weakly.
        m_reader.scheduleRetryFrame([this, again = weak.lock(), tries] {
            ReaderScrollView *list = m_reader.list();
            // The key may still be unmounted or sit in a list that has since been replaced; both
            // count as not ready yet.
            if (!m_openKey.isMounted() || m_openKey.view() != list) {
                if (again && tries > 1) {
                    (*again)(tries - 1);
                }
                return;
            }
            if (const std::optional<double> target = list->revealOffset(m_openKey, VersePlateSets::kRevealAlignment)) {
                // The list's animations already end at once while the desktop's animations are off.
                list->animateTo(*target, int(VersePlateSets::kRevealDuration.count()), Curves::easeOutCubic());
            }
        });
    };
    (*attempt)(3);
}
