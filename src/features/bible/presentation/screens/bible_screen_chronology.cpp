// The chronology rail under the header: when it shows, for which dated passage, and where
// a scrub or a pick from "Meanwhile" takes the reader.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "features/bible/domain/chronology_rail.h"
#include "features/bible/presentation/widgets/chronology_rail_view.h"
#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/harmony_index.h"
#include "services/reference/reference_indexes.h"
#include "shared/navigation/app_router.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/sheet_host.h"
#include "utils/async.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QCoro::Task<> afterChronologyLoad(QPointer<BibleScreenState> state, QCoro::Task<> load, std::function<void()> loaded)
{
    try {
        co_await load;
    } catch (...) {
        // Without the index the rail and the dated headings stay away; nothing to report.
    }
    if (state && state->mounted()) {
        loaded();
    }
}

// "Meanwhile" at its least until the reference views bring it: the passage it is about.
QWidget *meanwhileContent(const Pericope &pericope)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 24);
    auto *title = new QLabel(QStringLiteral("Meanwhile"), content);
    QFont font = fontPx(17);
    font.setWeight(QFont::Bold);
    title->setFont(font);
    column->addWidget(title);
    auto *passage = new QLabel(pericope.title.isEmpty() ? pericope.chapterLabel() : pericope.title, content);
    passage->setWordWrap(true);
    column->addWidget(passage);
    return content;
}

} // namespace

double BibleScreenState::chronologyRailHeight(const QString &bookId) const
{
    return ::chronologyRailHeight(m_deps.reading->chronologyRail(), *m_deps.chronology, bookId);
}

void BibleScreenState::ensureChronologyIndex()
{
    fireAndForget(m_deps.harmony->ensureLoaded(), QStringLiteral("BibleScreen"));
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
    m_rail->setFixedHeight(int(plan.height));
    m_rail->setVisible(plan.kind != ChronologyRailPlan::Kind::none);
    if (plan.kind != ChronologyRailPlan::Kind::rail) {
        if (m_chronologyRail) {
            m_chronologyRail->hide();
        }
        return;
    }
    if (!m_chronologyRail) {
        m_chronologyRail = new ChronologyRail(m_rail);
        auto *column = new QVBoxLayout(m_rail);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_chronologyRail);
    }
    m_chronologyRail->show();
    m_chronologyRail->setPericope(plan.pericope);
    QPointer<BibleScreenState> self(this);
    m_chronologyRail->seek = [self, translationId](double fraction) {
        if (self) {
            self->seekChronology(translationId, fraction);
        }
    };
    m_chronologyRail->open = {};
    if (plan.pericope) {
        m_chronologyRail->open = [self, pericope = *plan.pericope] {
            if (self) {
                SheetHost::open(&self->m_screen, meanwhileContent(pericope), SheetHost::defaultOptions());
            }
        };
    }
}

void BibleScreenState::seekChronology(const QString &translationId, double fraction)
{
    if (const std::optional<Pericope> pericope = m_deps.chronology->pericopeAtRailFraction(fraction)) {
        openChronologyTarget(*pericope, translationId);
    }
}

void BibleScreenState::openChronologyTarget(const Pericope &pericope, const QString &translationId)
{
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
