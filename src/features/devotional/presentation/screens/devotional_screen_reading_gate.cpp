// The reading plan's part of the home: what stands where the walk goes under each reading
// mode, the book-by-book plan's choice of a book, and the celebration of a book read to its
// end.

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/presentation/screens/devotional_screen_state.h"
#include "features/devotional/presentation/widgets/devotional_book_finish_sheet.h"
#include "features/devotional/presentation/widgets/devotional_coverage_sheet.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "shared/widgets/frame_scheduler.h"
#include "utils/async.h"

#include <QVBoxLayout>

namespace {

const QString kReadingGateContext = QStringLiteral("DevotionalScreen");

// Makes the view that stands above the walk, or null when the walk stands alone. The view can
// outlive the state, so its handlers test the guarded pointer and a late tap does nothing.
QWidget *readingGateView(const DevotionalGate &gate, QPointer<DevotionalScreenState> self, QWidget *parent)
{
    const auto pick = [self] {
        if (self) {
            self->_pickReadingBook();
        }
    };
    switch (gate.kind) {
    case DevotionalGateKind::rovoderHeader:
        return new DevotionalRovoderHeader(gate.day, gate.citations, parent);
    case DevotionalGateKind::weeklyHeader:
        return new DevotionalWeeklyPlanHeader(gate.title, gate.week, gate.citations, gate.todayIndex, gate.trackLabel, parent);
    case DevotionalGateKind::walkOnly:
        return nullptr;
    case DevotionalGateKind::startCard:
        return new DevotionalReadingStartCard(pick, parent);
    case DevotionalGateKind::finishedCard: {
        // Without a next book, continuing falls back to the choice of a book. With one, the id is
        // copied into the handler, since `gate` is only a reference.
        std::function<void()> onContinue = pick;
        if (gate.nextBookId) {
            const QString next = *gate.nextBookId;
            onContinue = [self, next] {
                if (self) {
                    self->_startReadingBook(next);
                }
            };
        }
        return new DevotionalReadingFinishedCard(gate.bookName, gate.nextBookName, onContinue, pick, parent);
    }
    case DevotionalGateKind::readingHeader:
        return new DevotionalReadingHeader(gate.bookName, gate.chapter, gate.chapterCount, pick, parent);
    }
    return nullptr;
}

} // namespace

// Gathers what the choice depends on and renews the view only when the resulting gate differs from
// the one shown. _compose clears m_gateShown, so a new page or language gets a new view even for
// an equal gate.
void DevotionalScreenState::_stepsOrReadingGate()
{
    const DevotionalProfile &current = profile().profile();
    DevotionalGateInputs inputs;
    inputs.mode = m_mode;
    inputs.rovoderStart = current.rovoderPlanStartDate();
    inputs.weeklyStart = current.weeklyPlanStartDate();
    inputs.today = devotionalLocalDate(now());
    inputs.todayKey = todayKey();
    inputs.language = m_language;
    inputs.readingPlan = &readingPlan();
    inputs.canon = &canon();
    inputs.sources = m_deps.sources;
    const DevotionalGate gate = devotionalGateFor(inputs);
    if (!m_gateShown || gate != m_gate) {
        m_gate = gate;
        m_gateShown = true;
        if (m_gateView) {
            m_gateColumn->removeWidget(m_gateView);
            m_gateView->hide();
            m_gateView->deleteLater();
        }
        m_gateView = readingGateView(gate, QPointer<DevotionalScreenState>(this), m_gateBox);
        if (m_gateView) {
            // Index 0 keeps the card or header above the step slot, which _compose has already put
            // in this column.
            m_gateColumn->insertWidget(0, m_gateView);
        }
    }
    // Called even when the gate is unchanged, so the step list is looked at on every build.
    _stepList(devotionalGateShowsWalk(gate.kind));
}

QString DevotionalScreenState::_bookName(const QString &bookId) const
{
    return devotionalBookName(canon(), bookId, languageProvider().language());
}

// Called from build() in the canonical mode, and goes on only when m_finish answers a book for the
// chapters completed so far.
void DevotionalScreenState::_detectBookFinish()
{
    const std::optional<QString> book = m_finish.look(devotionalFinishedBooks(readingPlan().completedChapters(), canon()));
    if (!book) {
        return;
    }
    // The language comes from the provider because build() calls this before it renews m_language,
    // which may still hold the previous one.
    const DevotionalBookFinishNotice notice = devotionalBookFinishNotice(canon(), *book, languageProvider().language());
    if (!isOnTop()) {
        // The session (or another page) covers the home: shown when the user comes back.
        m_finish.keepPending(notice);
        return;
    }
    QPointer<DevotionalScreenState> self(this);
    // Waits until after the frame, since opening a sheet here would fall in the middle of a build.
    // The home may be gone by then, hence the guarded pointer.
    FrameScheduler::instance().postFrame(this, [self, notice] {
        if (self) {
            self->_showBookFinish(notice);
        }
    });
}

void DevotionalScreenState::_showBookFinish(const DevotionalBookFinishNotice &notice)
{
    // Stays empty when the notice names no next book. Otherwise the id is copied, because the
    // button may be tapped long after `notice` has gone.
    std::function<void()> onContinue;
    if (notice.nextBookId) {
        QPointer<DevotionalScreenState> self(this);
        const QString next = *notice.nextBookId;
        onContinue = [self, next] {
            if (self) {
                self->_startReadingBook(next);
            }
        };
    }
    auto showing = m_deps.sheets.bookFinished
        ? m_deps.sheets.bookFinished(context(), notice.finishedName, notice.nextBookName, onContinue)
        : showDevotionalBookFinishedCelebration(context(), notice.finishedName, notice.nextBookName, onContinue);
    // Not awaited: this returns while the celebration is still open.
    fireAndForget(std::move(showing), kReadingGateContext);
}

void DevotionalScreenState::_pickReadingBook()
{
    fireAndForget(_pickReadingBookTask(QPointer<DevotionalScreenState>(this)), kReadingGateContext);
}

// Works through `self` because the home can be deleted while the sheet is open. After the wait
// only the store is used, and it has a guard of its own.
Task<> DevotionalScreenState::_pickReadingBookTask(QPointer<DevotionalScreenState> self)
{
    if (!self) {
        co_return;
    }
    QPointer<DevotionalReadingPlanStore> plan(&self->readingPlan());
    QHash<QString, int> completed;
    const QMap<QString, int> marks = plan->completedChapters();
    // The sheet takes a hash while the store answers a map, so the counts are copied across. They
    // stay as they were when the sheet opened.
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        completed.insert(it.key(), it.value());
    }
    auto picking = self->m_deps.sheets.coverage ? self->m_deps.sheets.coverage(self->context(), completed)
                                                : showDevotionalCoverageSheet(self->context(), completed, &self->canon());
    const std::optional<QString> picked = co_await picking;
    // The choice is the user's even when the home went while the sheet was open.
    if (!picked || !plan) {
        co_return;
    }
    auto starting = plan->startBook(*picked);
    co_await starting;
}

// Touches no view itself: a change the store reports comes back through its changed signal, which
// queues a build.
void DevotionalScreenState::_startReadingBook(const QString &bookId)
{
    fireAndForget(readingPlan().startBook(bookId), kReadingGateContext);
}
