/*
 * Loads the dated passages, lays out the rail under the reader's header and turns gestures on it
 * into navigation. ensureIndex starts the loads and has the reader build again once the chronology
 * is in; buildRail then works from a fresh plan on each build. A release on the rail goes through
 * seek, a pick from the sheet through openMeanwhile, and both end in openTarget, which scrolls or
 * changes route. Apart from the rail view, created once and reused, state is read from the host.
 * Callbacks that may fire later check the host's lifetime object first.
 */
#include "features/bible/presentation/screens/chronology/bible_screen_chronology.h"

#include "features/bible/domain/chronology_rail.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/chronology/bible_screen_chronology_host.h"
#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/harmony_index.h"
#include "features/plates/application/plate_index.h"
#include "shared/navigation/app_router.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/feature_views/chronology_views.h"
#include "shared/widgets/reader_chronology_rail.h"
#include "shared/widgets/view_factory.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace {

// Everything is taken by value because the coroutine can outlive the caller's frame. The lifetime
// pointer is tested before the bare reader pointer is touched. The continuation also runs after a
// failed load, so it has to check for itself whether there is data.
Task<> afterChronologyLoad(
    QPointer<QObject> alive, BibleScreenChronologyHost *reader, Task<> load, std::function<void()> loaded)
{
    try {
        co_await load;
    } catch (...) {
        // Without the index the rail and the dated headings stay away; nothing to report.
    }
    if (alive && reader->mounted()) {
        loaded();
    }
}

} // namespace

BibleScreenChronology::BibleScreenChronology(BibleScreenChronologyHost &reader)
    : m_reader(reader)
{ }

double BibleScreenChronology::railHeight(const QString &bookId) const
{
    const BibleScreenDeps &deps = m_reader.deps();
    return ::chronologyRailHeight(deps.reading->chronologyRail(), *deps.chronology, bookId);
}

void BibleScreenChronology::ensureIndex()
{
    const BibleScreenDeps &deps = m_reader.deps();
    fireAndForget(deps.harmony->ensureLoaded(), QStringLiteral("BibleScreen"));
    // Builds can call this repeatedly; a load under way already has its continuation, so a second
    // one isn't attached. After a failed load neither flag holds and the next call tries again.
    if (deps.chronology->isLoaded() || deps.chronology->isLoading()) {
        return;
    }
    BibleScreenChronologyHost *reader = &m_reader;
    fireAndForget(afterChronologyLoad(QPointer<QObject>(&m_reader.lifetime()), reader, deps.chronology->ensureLoaded(),
                      [reader] {
                          if (reader->deps().chronology->isLoaded()) {
                              reader->updateState();
                          }
                      }),
        QStringLiteral("BibleScreen"));
}

QMap<int, Pericope> BibleScreenChronology::pericopeHeadingsFor(const QString &bookId, int chapter) const
{
    const BibleScreenDeps &deps = m_reader.deps();
    // The :: reaches the free function; the bare name would find this method, whose parameters
    // differ.
    return ::pericopeHeadingsFor(deps.reading->passageHeadings(), *deps.chronology, bookId, chapter);
}

void BibleScreenChronology::buildRail(
    const QString &requestedBookId, const QString &displayBookId, int displayChapter, const QString &translationId)
{
    const BibleScreenDeps &deps = m_reader.deps();
    QWidget *slot = m_reader.chronologyRailSlot();
    const std::optional<int> topVerse = m_reader.headerVerse(displayChapter);
    const ChronologyRailPlan plan
        = planChronologyRail(deps.reading->chronologyRail(), *deps.chronology, requestedBookId, displayBookId, displayChapter, topVerse);
    // The cast drops the fraction, so a planned height of 47.6 becomes 47 pixels. The slot is
    // sized and shown even for a plan that is neither none nor rail: its space stays reserved
    // while the rail itself is hidden.
    slot->setFixedHeight(int(plan.height));
    slot->setVisible(plan.kind != ChronologyRailPlan::Kind::none);
    if (plan.kind != ChronologyRailPlan::Kind::rail) {
        if (m_rail) {
            m_rail->hide();
        }
        return;
    }
    if (!m_rail) {
        // The factory may give no view; the slot is then left without a layout and the next build
        // tries again. Once a view exists this block is skipped, so the slot gets its layout only
        // once.
        m_rail = ViewFactory<ChronologyRailView>::make(deps.chronology);
        if (!m_rail) {
            return;
        }
        m_rail->setParent(slot);
        auto *column = new QVBoxLayout(slot);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_rail);
    }
    m_rail->show();
    m_rail->setPericope(plan.pericope);
    // Tied to the reader, which owns this: gone with it.
    QPointer<QObject> alive(&m_reader.lifetime());
    // Set again on each build so that the callback carries the current translation.
    m_rail->setOnRelease([this, alive, translationId](double fraction) {
        if (alive) {
            seek(translationId, fraction);
        }
    });
    // Without a passage the old callback has to be cleared, or the reused rail would still open
    // the sheet for the passage of an earlier build.
    if (!plan.pericope) {
        m_rail->setOnMeanwhile({});
        return;
    }
    // The passage is copied into the callback, as the plan is gone when this method returns.
    m_rail->setOnMeanwhile([this, alive, translationId, pericope = *plan.pericope] {
        if (alive) {
            openMeanwhile(pericope, translationId);
        }
    });
}

void BibleScreenChronology::openMeanwhile(const Pericope &pericope, const QString &translationId)
{
    const BibleScreenDeps &deps = m_reader.deps();
    QWidget &screen = m_reader.screenWidget();
    // The sheet keeps the reader's header in view: it rises at most to just under it.
    QWidget *slot = m_reader.chronologyRailSlot();
    QWidget *top = slot ? slot : &screen;
    // Measured in the window's coordinates: a slot whose top lies 88 pixels below the window's top
    // gives a ceiling of 88. Without a slot the screen's own top is used.
    const double ceiling = top->mapTo(screen.window(), QPoint(0, 0)).y();
    QPointer<QObject> alive(&m_reader.lifetime());
    ViewFactory<MeanwhileSheetView>::make(
        &screen,
        [this, alive, translationId](const Pericope &target) {
            if (alive) {
                openTarget(target, translationId);
            }
        },
        pericope, ceiling, deps.chronology, deps.harmony, deps.reading);
}

void BibleScreenChronology::seek(const QString &translationId, double fraction)
{
    if (const std::optional<Pericope> pericope = m_reader.deps().chronology->pericopeAtRailFraction(fraction)) {
        openTarget(*pericope, translationId);
    }
}

void BibleScreenChronology::openTarget(const Pericope &pericope, const QString &translationId)
{
    // The requested place is read now and not when the gesture was wired, so the choice between
    // scrolling and routing fits where the reader currently is. With no book or chapter requested
    // there is nothing to compare against.
    const std::optional<QString> &bookId = m_reader.requestedBookId();
    const std::optional<int> chapter = m_reader.requestedChapter();
    if (!m_reader.mounted() || !bookId || !chapter) {
        return;
    }
    const ChronologyTarget target = chronologyTargetFor(pericope, *bookId, *chapter, translationId);
    if (target.scrollInPlace) {
        m_reader.scrollWindowToVerse(target.chapter, target.verse);
        return;
    }
    m_reader.deps().router->go(target.location);
}

void BibleScreenChronology::openEra(const BibleEra &era)
{
    m_reader.deps().router->push(chronologyEraLocation(era));
}
