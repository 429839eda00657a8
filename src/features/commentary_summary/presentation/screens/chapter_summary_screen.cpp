/*
 * Shows one commentator's summary of a chapter and follows its controller from lookup to finished
 * text. The first show asks the controller to load, and each changed signal then replaces both the
 * header and the body. The body is chosen by the controller's phase, while the header's word
 * counts and copy control depend on whether a summary is there. Buttons call back into the
 * controller's start(), which covers both the first writing and a new attempt after a failure.
 */
#include "features/commentary_summary/presentation/screens/chapter_summary_screen.h"

#include "features/bible/application/commentary/consensus_passage.h"
#include "features/commentary_summary/domain/chapter_summary_text.h"
#include "features/commentary_summary/domain/rounded_words.h"
#include "features/commentary_summary/presentation/widgets/chapter_reading_nav.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_header.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_panel.h"
#include "features/commentary_summary/presentation/widgets/chapter_summary_views.h"
#include "services/commentary/commentator_directory_provider.h"
#include "services/commentary/commentator_lookup.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/snack_host.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>

namespace {

// Looked up anew on each call, so a rebuild or a copy uses the directory as it stands then, with a
// placeholder for an unknown id.
Commentator summaryCommentator(const QString &id)
{
    return CommentatorDirectoryProvider::instance().current()[id].value_or(placeholderCommentator(id));
}

} // namespace

ChapterSummaryScreen::ChapterSummaryScreen(Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_controller(std::make_unique<ChapterSummaryController>(
          m_deps.run, m_deps.bookId, m_deps.chapter, m_deps.commentatorId, m_deps.service, m_deps.scheduler))
    , m_page(this)
{
    // Connected before load() is called, so a change signalled during that call already reaches
    // rebuild().
    connect(m_controller.get(), &ChapterSummaryController::changed, this, &ChapterSummaryScreen::rebuild);
}

ChapterSummaryScreen::~ChapterSummaryScreen()
{
    // Called while the screen is still whole, ahead of the destruction of its members.
    m_controller->dispose();
}

void ChapterSummaryScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later show events, such as returning to the page, must not load again.
    if (!m_loaded) {
        m_loaded = true;
        // A summary in memory answers at once: the first build is then the finished one.
        m_controller->load();
        // If load() signalled a change during the call, rebuild() has already run and set a
        // header, and a second build would be wasted. If not, the page is drawn here in whatever
        // phase the controller is in.
        if (!m_page.header()) {
            rebuild();
        }
    }
}

// Empty means there is no summary yet; copy() relies on that to tell whether there is anything to
// put on the clipboard.
QString ChapterSummaryScreen::copyText() const
{
    const std::optional<ChapterSummary> &summary = m_controller->summary();
    if (!summary) {
        return QString();
    }
    return chapterSummaryAsText(*summary, consensusBookName(m_deps.bookId), summaryCommentator(m_deps.commentatorId).name);
}

void ChapterSummaryScreen::copy()
{
    const QString text = copyText();
    // Leaves early so that the reader's present clipboard is not overwritten with nothing and no
    // message claims a copy.
    if (text.isEmpty()) {
        return;
    }
    QApplication::clipboard()->setText(text);
    SnackSpec snack;
    snack.text = kCopied;
    snack.duration = SnackDuration::standard;
    // The message is shown by a task that is not awaited, so copy() returns at once.
    fireAndForget(SnackHost::show(this, snack), QStringLiteral("[ChapterSummaryScreen] copied"));
}

void ChapterSummaryScreen::rebuild()
{
    const Commentator commentator = summaryCommentator(m_deps.commentatorId);
    ChapterSummaryHeader::Inputs inputs;
    inputs.commentator = commentator;
    inputs.bookId = m_deps.bookId;
    inputs.bookName = consensusBookName(m_deps.bookId);
    inputs.chapter = m_deps.chapter;
    inputs.eyebrow = QStringLiteral("CHAPTER SUMMARY");
    // Tests for the summary itself, not the phase. With 12 verses and 3412 words the line starts
    // "12 verses · 3,400 words". Without a summary, meta and onCopy keep their defaults.
    if (const std::optional<ChapterSummary> &summary = m_controller->summary()) {
        inputs.meta = QStringLiteral("%1 verses · ").arg(summary->verses) + roundedWords(summary->words)
            + QStringLiteral(" words · written once, kept for every reader");
        QPointer<ChapterSummaryScreen> self(this);
        inputs.onCopy = [self] {
            if (self) {
                self->copy();
            }
        };
    }
    inputs.onBack = chapterPageBack(this, m_deps.navigation, m_deps.navigator);
    // Both widgets are new on each change, so nothing should hold on to an earlier header or body
    // across a rebuild.
    auto *header = new ChapterSummaryHeader(std::move(inputs), m_page.column(), m_deps.navigator);
    m_page.show(header, buildBody());
}

// Picks the body for the current phase. Cases that return have what they need to draw; those that
// break end in the failure panel at the bottom, so the method returns a widget on every path.
QWidget *ChapterSummaryScreen::buildBody()
{
    QPointer<ChapterSummaryScreen> self(this);
    // Shared by "Write the summary" and "Try again". It holds a guarded pointer because the panel
    // keeps it for a later tap.
    const auto start = [self] {
        if (self) {
            self->m_controller->start();
        }
    };
    const Commentator commentator = summaryCommentator(m_deps.commentatorId);
    switch (m_controller->phase()) {
    case ChapterSummaryPhase::loading:
        return new ChapterSummaryPanel(QStringLiteral("Looking on this device…"), QString(), true, std::nullopt, nullptr, m_deps.ticker);
    case ChapterSummaryPhase::needsConfirm:
        // Nothing is started from this phase until the reader presses the button.
        return new ChapterSummaryPanel(QStringLiteral("Not written yet"),
            QStringLiteral(
                "One page on this chapter: their argument movement by movement, what they press, and their own words under every claim."),
            false, ChapterSummaryPanel::Action{QStringLiteral("Write the summary"), start}, nullptr, m_deps.ticker);
    case ChapterSummaryPhase::running:
        // The shared pointer is handed on to the gathering view. A running phase without a run has
        // nothing to follow and goes to the failure panel.
        if (const std::shared_ptr<ChapterSummaryRun> run = m_controller->run()) {
            return new ChapterSummaryGathering(run, m_deps.bookId, m_deps.chapter, nullptr, m_deps.ticker);
        }
        break;
    // Offers no button: the page moves on when the controller signals its next change.
    case ChapterSummaryPhase::waiting:
        return new ChapterSummaryPanel(QStringLiteral("Being written right now"),
            QStringLiteral("Another reader asked for ") + commentator.name
                + QStringLiteral(
                    " on this chapter a moment ago. It will open here as soon as it is finished, and it is kept for every reader after."),
            true, std::nullopt, nullptr, m_deps.ticker);
    case ChapterSummaryPhase::done:
        if (const std::optional<ChapterSummary> &summary = m_controller->summary()) {
            // The path and navigator are copied into the tap's callback, so they do not depend on
            // members that may be gone by then.
            const QString compare = chapterComparePath(m_deps.bookId, m_deps.chapter, m_deps.commentatorId);
            LocationNavigator *navigator = m_deps.navigator;
            return new ChapterSummaryResult(
                *summary, commentator, m_deps.bookId, consensusBookName(m_deps.bookId),
                [self, navigator, compare] {
                    if (self) {
                        pushChapterRoute(self, navigator, compare);
                    }
                },
                nullptr, m_deps.navigator, m_deps.ticker);
        }
        break;
    case ChapterSummaryPhase::failed:
        break;
    }
    // Reached by the failed phase, by running without a run and by done without a summary. The
    // controller's own message is preferred; the fixed sentence covers the cases where it has
    // none.
    return new ChapterSummaryPanel(QStringLiteral("The summary did not come back"),
        m_controller->error().value_or(QStringLiteral("Couldn't write this summary.")), false,
        ChapterSummaryPanel::Action{QStringLiteral("Try again"), start}, nullptr, m_deps.ticker);
}

void registerChapterSummaryScreens(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("ChapterSummaryScreen"), [](const RouteMatch &match, AppRouter &router) -> QWidget * {
        ChapterSummaryScreen::Deps deps;
        const auto text = [&](const char *name) {
            const RouteArgument *argument = match.argument(QString::fromLatin1(name));
            return argument ? argument->value.toString() : QString();
        };
        deps.commentatorId = text("authorId");
        deps.bookId = text("bookId");
        const RouteArgument *chapter = match.argument(QStringLiteral("chapter"));
        deps.chapter = chapter ? chapter->value.toInt() : 1;
        const RouteArgument *run = match.argument(QStringLiteral("run"));
        // A route without the argument counts as false. Paths from chapterSummaryPath carry no
        // query, so opening one does not ask for a run.
        deps.run = run && run->value.toBool();
        deps.navigation = router.navigationState();
        return new ChapterSummaryScreen(deps);
    });
}
