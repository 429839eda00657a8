/*
 * Shows the last reading position, the newest notes and the newest marks as tappable rows, and
 * rebuilds all three sections whenever the study store changes or the page is shown. Each rebuild
 * makes a complete new content widget and swaps it for the old one, so rows are never updated in
 * place. Data and navigation come from the injected dependencies, with the app's own instances as
 * the fallback. Rows carry their action as a closure, which looks up the navigator only when
 * tapped.
 */
#include "features/letters/presentation/screens/drawer_history_screen.h"

#include "features/bible/application/navigation/bible_location_nav.h"
#include "features/letters/domain/drawer_page_rules.h"
#include "features/letters/presentation/widgets/drawer_page_kit.h"
#include "services/bible/bible_text_source.h"
#include "services/reading/reading_progress_service.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "utils/log.h"

#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace {

// The body has no parent yet, and its layout comes back through `column`; the caller fills it and
// passes the body to a section.
QWidget *historySectionColumn(QVBoxLayout **column)
{
    auto *body = new QWidget;
    *column = new QVBoxLayout(body);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(0);
    return body;
}

} // namespace

_HistoryRow::_HistoryRow(const QString &title, const QString &subtitle, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("HistoryRow"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new DrawerBorderedRow(this);
    outer->addWidget(frame);
    auto *frameColumn = new QVBoxLayout(frame);
    // One pixel at the bottom of the frame is left uncovered by the tap block.
    frameColumn->setContentsMargins(0, 0, 0, 1);
    auto *block = new DrawerTapBlock(frame);
    block->setOnTap([this] { tap(); });
    m_title = plainTextLabel(title, fontPx(14, QFont::Bold), AppColors::text(), block, true);
    block->column()->addWidget(m_title);
    block->column()->addSpacing(4);
    m_subtitle = plainTextLabel(subtitle, fontPx(13), AppColors::textMuted(), block, true);
    block->column()->addWidget(m_subtitle);
    frameColumn->addWidget(block);
}

QString _HistoryRow::title() const
{
    return m_title->text();
}

QString _HistoryRow::subtitle() const
{
    return m_subtitle->text();
}

void _HistoryRow::tap()
{
    // The action may rebuild the page and take this row with it.
    const std::function<void()> action = m_onTap;
    // Calling an empty std::function would throw, so a row without an action ignores the tap.
    if (action) {
        action();
    }
}

// The order matters: m_column needs its layout before the first rebuild, which adds the content to
// it. The store is looked up here once for the connection, and having `this` as receiver ends that
// connection with the page.
DrawerHistoryScreen::DrawerHistoryScreen(DrawerHistoryDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
{
    setObjectName(QStringLiteral("DrawerHistoryScreen"));
    m_column = new QWidget;
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new DrawerUtilityScaffold(QStringLiteral("History"), m_column, DrawerUtilityScaffoldOptions(), this);
    page->addWidget(m_scaffold);
    connect(&study(), &BibleStudyStore::changed, this, &DrawerHistoryScreen::rebuild);
    rebuild();
}

// Only the navigator is injected; the stores and services are left to the fallbacks in the
// accessors below.
void DrawerHistoryScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("DrawerHistoryScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        DrawerHistoryDeps deps;
        deps.navigator = &router;
        return new DrawerHistoryScreen(deps);
    });
}

// Only the study store's signal is connected, so a new reading position reaches the page through
// this rebuild on show.
void DrawerHistoryScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    rebuild();
}

BibleStudyStore &DrawerHistoryScreen::study() const
{
    return m_deps.study ? *m_deps.study : AppStores::instance().study();
}

BibleTextSource &DrawerHistoryScreen::text() const
{
    return m_deps.text ? *m_deps.text : BibleTextSource::app();
}

// The result can be null when none was injected and no router is found, which is why each row's
// action tests it first.
LocationNavigator *DrawerHistoryScreen::navigator() const
{
    return m_deps.navigator ? m_deps.navigator : static_cast<LocationNavigator *>(routerOf(this));
}

// The new content is finished before the old is touched, so m_content points to a complete tree at
// every moment after the first run.
void DrawerHistoryScreen::rebuild()
{
    auto *content = new QWidget;
    auto *sections = new QVBoxLayout(content);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(16);
    sections->addWidget(new DrawerUtilitySection(QStringLiteral("Reading"), readingBody()));
    sections->addWidget(new DrawerUtilitySection(QStringLiteral("Recent Notes"), recentNotesBody()));
    sections->addWidget(new DrawerUtilitySection(QStringLiteral("Recent Marks"), recentMarksBody()));
    // Takes up the spare height, so the sections keep to the top.
    sections->addStretch(1);
    // Null only on the first run. The old content may hold the very row whose tap led here, so it
    // is deleted later, from the event loop; until then it must leave the layout and be hidden, or
    // both versions would show at once.
    if (m_content) {
        m_column->layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    m_column->layout()->addWidget(content);
}

QWidget *DrawerHistoryScreen::readingBody()
{
    std::optional<ReadingProgress> position;
    // A position that cannot be read is logged and then treated like no position, so the other two
    // sections still appear. Exceptions not derived from std::exception pass through.
    try {
        position = (m_deps.progress ? *m_deps.progress : ReadingProgressService::instance()).load();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DrawerHistory] reading position not read: ") + QString::fromUtf8(error.what()));
    }
    if (!position) {
        return new DrawerUtilityEmptyState(QStringLiteral("No recent reading location yet."));
    }
    // Fixed when the row is built, so a tap opens the place the row names even if the stored
    // position has moved on since.
    const QString location = position->routeLocation();
    return new _HistoryRow(readingLabel(text(), *position), QStringLiteral("Open last reading location"), [this, location] {
        if (LocationNavigator *to = navigator()) {
            to->go(location, QVariant());
        }
    });
}

QWidget *DrawerHistoryScreen::recentNotesBody()
{
    const QList<StudyNote> notes = notesNewestFirst(study().currentSnapshot().notes);
    if (notes.isEmpty()) {
        return new DrawerUtilityEmptyState(QStringLiteral("No note activity yet."));
    }
    QVBoxLayout *column = nullptr;
    QWidget *body = historySectionColumn(&column);
    // Cut after sorting, so the newest are the ones kept; with fewer than kRecentCount notes, mid
    // returns them all.
    for (const StudyNote &note : notes.mid(0, kRecentCount)) {
        // Copied for the closure, because the list that `note` refers to is gone once this method
        // returns.
        const QString passageId = note.passageId;
        column->addWidget(new _HistoryRow(referenceForPassage(study(), passageId), note.title, [this, passageId] {
            if (LocationNavigator *to = navigator()) {
                openBibleForPassage(*to, study(), passageId);
            }
        }));
    }
    return body;
}

QWidget *DrawerHistoryScreen::recentMarksBody()
{
    const QList<Markup> marks = marksNewestFirst(study().currentSnapshot().markups);
    if (marks.isEmpty()) {
        return new DrawerUtilityEmptyState(QStringLiteral("No marks yet."));
    }
    QVBoxLayout *column = nullptr;
    QWidget *body = historySectionColumn(&column);
    for (const Markup &mark : marks.mid(0, kRecentCount)) {
        // A mark without a selection has no text to quote and gets a general word instead.
        const QString subtitle = mark.selection ? mark.selection->text : QStringLiteral("Mark");
        // The whole mark is captured by value: it has to outlive the local list, and opening it
        // needs more than an id.
        column->addWidget(new _HistoryRow(referenceForMarkup(text(), study(), mark), subtitle, [this, mark] {
            if (LocationNavigator *to = navigator()) {
                openBibleForMarkup(*to, study(), mark);
            }
        }));
    }
    return body;
}

// Matches the title exactly, and searches only the current content: sections of a replaced one
// that still await deletion are not found.
DrawerUtilitySection *DrawerHistoryScreen::sectionNamed(const QString &title) const
{
    if (!m_content) {
        return nullptr;
    }
    for (DrawerUtilitySection *section : m_content->findChildren<DrawerUtilitySection *>()) {
        if (section->titleLabel()->text() == title) {
            return section;
        }
    }
    return nullptr;
}

QList<_HistoryRow *> DrawerHistoryScreen::rowsOf(const QString &sectionTitle) const
{
    DrawerUtilitySection *section = sectionNamed(sectionTitle);
    return section ? section->findChildren<_HistoryRow *>() : QList<_HistoryRow *>();
}

// An empty result has two meanings: there is no such section, or the section has rows instead of
// an empty state.
QString DrawerHistoryScreen::emptyTextOf(const QString &sectionTitle) const
{
    DrawerUtilitySection *section = sectionNamed(sectionTitle);
    auto *empty = section ? section->findChild<DrawerUtilityEmptyState *>() : nullptr;
    return empty ? empty->message() : QString();
}
