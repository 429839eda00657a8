// The chronology rail under the header: when it shows, for which dated passage, and where
// a scrub or a pick from "Meanwhile" takes the reader.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/domain/chronology_rail.h"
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

// Runs the chronology rail above the verses: it loads the index behind it, plans the rail for the
// place being read and turns gestures on it into moves of the reader. Each build of the rail
// replaces its callbacks, so they carry the translation now shown. A released scrub and a pick
// from the sheet both end in openChronologyTarget, which scrolls inside the loaded text or asks
// the router for another place. Callbacks and coroutines hold the screen through a QPointer,
// because they can run after it is gone.
QCoro::Task<> afterChronologyLoad(QPointer<BibleScreenState> state, QCoro::Task<> load, std::function<void()> loaded)
{
    try {
        co_await load;
    } catch (...) {
        // Without the index the rail and the dated headings stay away; nothing to report.
    }
    if (state && state->mounted()) {
        // The callback captures the bare screen pointer, so it may run only behind the check
        // above. It runs after a failed load too and has to ask for itself whether the index is
        // there.
        loaded();
    }
}

} // namespace

double BibleScreenState::chronologyRailHeight(const QString &bookId) const
{
    return ::chronologyRailHeight(m_deps.reading->chronologyRail(), *m_deps.chronology, bookId);
}

void BibleScreenState::ensureChronologyIndex()
{
    fireAndForget(m_deps.harmony->ensureLoaded(), QStringLiteral("BibleScreen"));
    // Builds come often, so a load that is done or under way is not started again. The harmony
    // load above is requested on each call.
    if (m_deps.chronology->isLoaded() || m_deps.chronology->isLoading()) {
        return;
    }
    fireAndForget(afterChronologyLoad(QPointer<BibleScreenState>(this), m_deps.chronology->ensureLoaded(),
                      [this] {
                          if (m_deps.chronology->isLoaded()) {
                              updateState();
                          }
                      }),
        QStringLiteral("BibleScreen"));
}

QMap<int, Pericope> BibleScreenState::pericopeHeadingsFor(const QString &bookId, int chapter) const
{
    return ::pericopeHeadingsFor(m_deps.reading->passageHeadings(), *m_deps.chronology, bookId, chapter);
}

void BibleScreenState::buildChronologyRail(
    const QString &requestedBookId, const QString &displayBookId, int displayChapter, const QString &translationId)
{
    const std::optional<int> topVerse = headerVerse(displayChapter);
    const ChronologyRailPlan plan = planChronologyRail(
        m_deps.reading->chronologyRail(), *m_deps.chronology, requestedBookId, displayBookId, displayChapter, topVerse);
    // Height and visibility come from the plan even when no rail is drawn: a kind other than none
    // and rail leaves the strip standing at its planned height, with the rail view hidden.
    m_rail->setFixedHeight(int(plan.height));
    m_rail->setVisible(plan.kind != ChronologyRailPlan::Kind::none);
    if (plan.kind != ChronologyRailPlan::Kind::rail) {
        if (m_chronologyRail) {
            m_chronologyRail->hide();
        }
        return;
    }
    if (!m_chronologyRail) {
        m_chronologyRail = ViewFactory<ChronologyRailView>::make(m_deps.chronology);
        // The factory can yield nothing. The strip then stays empty, and the next build that plans
        // a rail asks again.
        if (!m_chronologyRail) {
            return;
        }
        m_chronologyRail->setParent(m_rail);
        auto *column = new QVBoxLayout(m_rail);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_chronologyRail);
    }
    m_chronologyRail->show();
    m_chronologyRail->setPericope(plan.pericope);
    QPointer<BibleScreenState> self(this);
    m_chronologyRail->setOnRelease([self, translationId](double fraction) {
        if (self) {
            self->seekChronology(translationId, fraction);
        }
    });
    if (!plan.pericope) {
        // Cleared, or the button would still open the sheet for the passage of an earlier build.
        m_chronologyRail->setOnMeanwhile({});
        return;
    }
    m_chronologyRail->setOnMeanwhile([self, translationId, pericope = *plan.pericope] {
        if (self) {
            self->openMeanwhile(pericope, translationId);
        }
    });
}

void BibleScreenState::openMeanwhile(const Pericope &pericope, const QString &translationId)
{
    // The sheet keeps the reader's header in view: it rises at most to just under it.
    QWidget *top = m_rail ? m_rail : &m_screen;
    const double ceiling = top->mapTo(m_screen.window(), QPoint(0, 0)).y();
    QPointer<BibleScreenState> self(this);
    ViewFactory<MeanwhileSheetView>::make(
        &m_screen,
        [self, translationId](const Pericope &target) {
            if (self) {
                self->openChronologyTarget(target, translationId);
            }
        },
        pericope, ceiling, m_deps.chronology, m_deps.harmony, m_deps.reading);
}

void BibleScreenState::seekChronology(const QString &translationId, double fraction)
{
    if (const std::optional<Pericope> pericope = m_deps.chronology->pericopeAtRailFraction(fraction)) {
        openChronologyTarget(*pericope, translationId);
    }
}

void BibleScreenState::openChronologyTarget(const Pericope &pericope, const QString &translationId)
{
    // The requested book is empty while a switch of translation is being taken in, and the target
    // is worked out relative to it.
    if (!mounted() || !m_requestedBookId || !m_requestedChapter) {
        return;
    }
    const ChronologyTarget target = chronologyTargetFor(pericope, *m_requestedBookId, *m_requestedChapter, translationId);
    if (target.scrollInPlace) {
        scrollWindowToVerse(target.chapter, target.verse);
        return;
    }
    m_deps.router->go(target.location);
}

void BibleScreenState::openEra(const BibleEra &era)
{
    m_deps.router->push(chronologyEraLocation(era));
}
