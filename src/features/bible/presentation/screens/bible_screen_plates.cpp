// Artwork tied to a verse, opened inline below it in the prose: which verses' artwork is
// open or closing, the index the markers need, and scrolling an opened artwork into view.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/domain/reading_surface/verse_plates.h"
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

QCoro::Task<> afterPlateIndexLoad(QPointer<BibleScreenState> state, QCoro::Task<> load, std::function<void()> loaded)
{
    try {
        co_await load;
    } catch (...) {
        // No artwork data: the markers show nothing.
    }
    if (state && state->mounted()) {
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

QString BibleScreenState::plateKeyOf(const QString &bookId, int chapter, int verse)
{
    return plateKey(bookId, chapter, verse);
}

bool BibleScreenState::plateMarksOn() const
{
    return m_deps.reading->plateMarks();
}

void BibleScreenState::ensurePlateIndex()
{
    if (m_list && !m_list->findChild<QObject *>(PlateMarkerTips::kName, Qt::FindDirectChildrenOnly)) {
        m_list->viewport()->installEventFilter(new PlateMarkerTips(m_list));
    }
    if (!plateMarksOn() || m_deps.plates->isLoaded() || m_deps.plates->isLoading()) {
        return;
    }
    fireAndForget(afterPlateIndexLoad(QPointer<BibleScreenState>(this), m_deps.plates->ensureLoaded(),
                      [this] {
                          if (m_deps.plates->isLoaded()) {
                              updateState();
                          }
                      }),
        QStringLiteral("BibleScreen"));
}

bool BibleScreenState::platesExpanded(const QString &bookId, int chapter, int verse) const
{
    return m_plates->isExpanded(plateKey(bookId, chapter, verse));
}

bool BibleScreenState::platesMounted(const QString &bookId, int chapter, int verse) const
{
    return m_plates->isMounted(plateKey(bookId, chapter, verse));
}

void BibleScreenState::togglePlateVerse(const QString &key)
{
    if (m_plates->toggle(key)) {
        revealExpandedPlate();
    }
}

void BibleScreenState::collapseAllPlates()
{
    m_plates->collapseAll();
}

void BibleScreenState::onPlateClosed()
{
    m_plates->closed();
}

std::shared_ptr<ReaderPlateMotion> BibleScreenState::plateMotionFor(const QString &key, bool expanded)
{
    // Artwork that left the layout (another opened, or it finished closing) starts afresh.
    for (auto it = m_plateMotions.begin(); it != m_plateMotions.end();) {
        it = m_plates->isMounted(it.key()) ? std::next(it) : m_plateMotions.erase(it);
    }
    std::shared_ptr<ReaderPlateMotion> &motion = m_plateMotions[key];
    if (!motion) {
        motion = ViewFactory<InlinePlateMotionView>::make(m_deps.ticker, VersePlateSets::kBlockDuration, expanded);
        QPointer<BibleScreenState> self(this);
        if (!motion || !expanded) {
            // Nothing to fold (no motion, or first seen already closing): closed at once.
            QTimer::singleShot(0, this, [self] {
                if (self) {
                    self->onPlateClosed();
                }
            });
        }
        if (motion) {
            QObject::connect(motion.get(), &ReaderPlateMotion::closed, this, [self] {
                if (self) {
                    self->onPlateClosed();
                }
            });
        }
    } else {
        motion->setExpanded(expanded);
    }
    return motion;
}

void BibleScreenState::revealExpandedPlate()
{
    // The list builds the artwork's row in its own layout, which may come a frame after
    // the rebuild that planned it: look again for a few frames.
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [this, weak = std::weak_ptr<std::function<void(int)>>(attempt)](int tries) {
        // The waiting callback keeps the attempt alive; the attempt only knows itself weakly.
        scheduleRetryFrame([this, again = weak.lock(), tries] {
            if (!m_openPlateKey.isMounted() || m_openPlateKey.view() != m_list) {
                if (again && tries > 1) {
                    (*again)(tries - 1);
                }
                return;
            }
            if (const std::optional<double> target = m_list->revealOffset(m_openPlateKey, VersePlateSets::kRevealAlignment)) {
                // The list's animations already end at once while the desktop's animations are off.
                m_list->animateTo(*target, int(VersePlateSets::kRevealDuration.count()), Curves::easeOutCubic());
            }
        });
    };
    (*attempt)(3);
}
