// Artwork tied to a verse, opened inline below it in the prose: which verses' artwork is
// open or closing, the index the markers need, and scrolling an opened artwork into view.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/domain/verse_plates.h"
#include "features/settings/application/reading_preferences_store.h"
#include "services/reference/reference_indexes.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/async.h"
#include "utils/curves.h"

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

void BibleScreenState::revealExpandedPlate()
{
    scheduleAfterFrame([this] {
        if (!m_openPlateKey.isMounted() || m_openPlateKey.view() != m_list) {
            return;
        }
        if (const std::optional<double> target = m_list->revealOffset(m_openPlateKey, VersePlateSets::kRevealAlignment)) {
            // The list's animations already end at once while the desktop's animations are off.
            m_list->animateTo(*target, int(VersePlateSets::kRevealDuration.count()), Curves::easeOutCubic());
        }
    });
}
