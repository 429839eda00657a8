/*
 * Shows the study notes newest first, a page at a time, and lets the reader open or delete each. A
 * rebuild, set off by the store or by the paging, sorts the notes, picks the list or the empty
 * page and hands the notes on with the count to show. The list keeps the leading rows that did not
 * change and makes the others when they are needed. Scrolling is passed to the paging while notes
 * are left to reveal. Deleting asks first, then changes the store, and the page follows from the
 * store's signal.
 */
#include "features/letters/presentation/screens/drawer_notes_screen.h"

#include "features/bible/application/navigation/bible_location_nav.h"
#include "features/letters/domain/drawer_page_rules.h"
#include "features/letters/presentation/widgets/drawer_page_kit.h"
#include "models/feature_tour.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/alert_dialog.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_tour_button.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hideable_header.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/round_icon_button.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/screen_factory.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int kNotesPageSize = 25;
constexpr int kNotesEndThreshold = 200;
constexpr std::chrono::milliseconds kNotesRevealDelay{350};
// What a row is counted as until it is made.
constexpr int kNoteRowEstimate = 96;

// The dialog returns these values as its answer, and the delete coroutine compares against them.
enum DrawerNoteAnswer { kNoteCancel = 0, kNoteDelete = 1 };

QWidget *drawerNotesLoadingRow()
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 16, 0, 16);
    auto *ring = new CircularProgress(22, 2.2, row);
    ring->setObjectName(QStringLiteral("DrawerNotesLoadingRow"));
    column->addWidget(ring, 0, Qt::AlignHCenter);
    return row;
}

} // namespace

// Text and bin are separate widgets with a callback each, so no hit test is needed to tell opening
// from deleting. The texts are copied into labels here and there is no way to update them: a
// changed note needs a new row.
_NoteRow::_NoteRow(
    const StudyNote &note, const QString &reference, std::function<void()> onOpen, std::function<void()> onDelete, QWidget *parent)
    : QWidget(parent)
    , m_noteId(note.id)
{
    setObjectName(QStringLiteral("NoteRow"));
    auto *frame = new DrawerBorderedRow(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 1);
    row->setSpacing(4);

    m_text = new DrawerTapBlock(frame);
    m_text->setOnTap(std::move(onOpen));
    QVBoxLayout *lines = m_text->column();
    lines->addWidget(plainTextLabel(note.title, fontPx(15, QFont::Bold), AppColors::text(), m_text, true));
    lines->addSpacing(4);
    m_reference = plainTextLabel(reference, fontPx(13, QFont::DemiBold), AppColors::primary(), m_text, true);
    m_reference->setObjectName(QStringLiteral("NoteRowReference"));
    lines->addWidget(m_reference);
    lines->addSpacing(6);
    m_snippet = new ElidedTextLabel(noteSnippet(note.content), fontPx(13), toQColor(AppColors::textSecondary()), 2, 1.35, m_text);
    m_snippet->setObjectName(QStringLiteral("NoteRowSnippet"));
    lines->addWidget(m_snippet);
    // The stretch gives the text block all the spare width, while the bin keeps its own size at
    // the top right.
    row->addWidget(m_text, 1, Qt::AlignTop);

    m_delete = new RoundIconButton(
        QStringLiteral("delete_outline"), QStringLiteral("Delete note"), 22, AppColors::textMuted(), std::move(onDelete), frame);
    m_delete->setObjectName(QStringLiteral("NoteRowDelete"));
    row->addWidget(m_delete, 0, Qt::AlignTop);
}

QString _NoteRow::reference() const
{
    return m_reference->text();
}

QString _NoteRow::snippet() const
{
    // The cast holds because the constructor puts an ElidedTextLabel here; it must change along
    // with that line.
    return static_cast<ElidedTextLabel *>(m_snippet)->text();
}

_PaginatedNotesList::_PaginatedNotesList(Actions actions, QWidget *parent)
    : LazyRowList(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("PaginatedNotesList"));
}

// Finds how many rows from the top can stay, then swaps in the notes and has the rest made anew.
// Going from 25 to 50 shown with nothing changed keeps 25 rows. If the note at index 10 was
// deleted, rows 0 to 9 stay and those from 10 on are replaced, even where their notes merely moved
// up.
void _PaginatedNotesList::setNotes(QList<StudyNote> notes, int visibleCount)
{
    // The count asked for may exceed the notes there are: 25 with 7 notes gives 7. This bound and
    // the smaller of the two counts below keep the loop inside both the old and the new list.
    const int visible = std::clamp(visibleCount, 0, int(notes.size()));
    int keep = std::min(m_visible, visible);
    for (int i = 0; i < keep; ++i) {
        const StudyNote &was = m_notes[i];
        const StudyNote &now = notes[i];
        // A change in the content alone is not seen here; it shows once updatedAt moves with it.
        // Any new field shown in the row needs a comparison here or a change of updatedAt.
        if (was.id != now.id || was.updatedAt != now.updatedAt || was.title != now.title || was.passageId != now.passageId) {
            keep = i;
            break;
        }
    }
    // Asked before the new notes go in, so that the answer is still about the old list.
    const bool moreBefore = hasLoadingRow();
    // Notes and count are stored before the rows are set, because the row builder reads them from
    // the members.
    m_notes = std::move(notes);
    m_visible = visible;
    QPointer<_PaginatedNotesList> self(this);
    setRowsKeeping(
        keep, m_visible,
        [self](int index) -> QWidget * {
            // Rows may be made after this call has returned, so the builder checks that the list
            // still exists and that the index still has a note.
            if (!self || index >= self->m_notes.size()) {
                return nullptr;
            }
            // A copy, so the row's callbacks keep their note when the list is later given other
            // ones.
            const StudyNote note = self->m_notes[index];
            const Actions &actions = self->m_actions;
            return new _NoteRow(
                note, actions.referenceFor(note), [open = actions.onOpen, note] { open(note); },
                [remove = actions.onDelete, note] { remove(note); });
        },
        kNoteRowEstimate, 0);
    // While more notes remain, the footer already in place is kept, so the ring is not made again
    // at each rebuild. It is set when the state changes, and cleared whenever nothing more is
    // left.
    if (hasLoadingRow() != moreBefore || !hasLoadingRow()) {
        setFooter(hasLoadingRow() ? drawerNotesLoadingRow() : nullptr);
    }
}

_NoteRow *_PaginatedNotesList::noteRow(int index) const
{
    return qobject_cast<_NoteRow *>(rowAt(index));
}

DrawerNotesScreen::DrawerNotesScreen(DrawerNotesDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_deps(deps)
{
    setObjectName(QStringLiteral("DrawerNotesScreen"));
    fillBackground(this, AppColors::scaffold());
    Scheduler &scheduler = m_deps.scheduler ? *m_deps.scheduler : Scheduler::system();
    // Made before anything can call rebuild, which reads the visible count from it. Its callback
    // runs rebuild, so revealing more notes takes the same path as a store change.
    m_paging = std::make_unique<ScrollPaging>(
        scheduler, ScrollPagingRule{kNotesPageSize, kNotesEndThreshold, kNotesRevealDelay}, [this] { rebuild(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *headerBlock = new QWidget;
    auto *headerColumn = new QVBoxLayout(headerBlock);
    headerColumn->setContentsMargins(0, 8, 0, 0);
    headerColumn->addWidget(
        new PageHeader(QStringLiteral("Studies"), 28, nullptr, new FeatureTourButton(FeatureTour::studies), headerBlock));
    BottomNavVisibilityStore &bottomNav = m_deps.bottomNav ? *m_deps.bottomNav : AppStores::instance().bottomNav();
    column->addWidget(new HideableHeader(headerBlock, bottomNav, false, this));

    auto *pages = new QWidget(this);
    m_pages = new QStackedLayout(pages);
    column->addWidget(pages, 1);
    m_list = new _PaginatedNotesList({[this](const StudyNote &note) { openNote(note); },
        [this](const StudyNote &note) { confirmDeleteNote(note); }, [this](const StudyNote &note) { return referenceFor(note); }});
    m_list->setContentMargins(QMargins(20, 12, 20, 12));
    // The order of adding fixes the page numbers: the list is 0 and the empty page 1. rebuild and
    // showsEmptyState rely on them.
    m_pages->addWidget(m_list);
    auto *emptyPage = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->setContentsMargins(20, 20, 20, 20);
    m_empty = new DrawerUtilityEmptyState(QStringLiteral("No notes saved yet."), emptyPage);
    emptyColumn->addWidget(m_empty);
    emptyColumn->addStretch(1);
    m_pages->addWidget(emptyPage);

    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(); });
    connect(&study(), &BibleStudyStore::changed, this, [this] { rebuild(); });
    // The store's signal reports later changes, so the first filling has to be done by hand, once
    // list, pages and paging exist.
    rebuild();
}

DrawerNotesScreen::~DrawerNotesScreen() = default;

void DrawerNotesScreen::registerScreen(ScreenFactory &screens)
{
    screens.registerScreen(QStringLiteral("DrawerNotesScreen"), [](const RouteMatch &, AppRouter &router) -> QWidget * {
        DrawerNotesDeps deps;
        deps.navigator = &router;
        return new DrawerNotesScreen(deps);
    });
}

BibleStudyStore &DrawerNotesScreen::study() const
{
    return m_deps.study ? *m_deps.study : AppStores::instance().study();
}

bool DrawerNotesScreen::showsEmptyState() const
{
    return m_pages->currentIndex() == 1;
}

void DrawerNotesScreen::rebuild()
{
    QList<StudyNote> notes = notesNewestFirst(study().currentSnapshot().notes);
    if (notes.isEmpty()) {
        m_pages->setCurrentIndex(1);
        // Clears the rows as well, so the hidden list keeps no notes that are gone.
        m_list->setNotes({}, 0);
        return;
    }
    m_pages->setCurrentIndex(0);
    // Worked out again at each rebuild that has notes; it replaces the plain margins set in the
    // constructor.
    const QMarginsF padding = shellContentPadding(this, 20, 12, 20, 12);
    m_list->setContentMargins(padding.toMargins());
    m_list->setNotes(std::move(notes), m_paging->visibleCount());
}

void DrawerNotesScreen::onScroll()
{
    // With all notes shown there is nothing to reveal, so the paging is not bothered with scroll
    // positions.
    if (!m_list->hasLoadingRow()) {
        return;
    }
    QScrollBar *bar = m_list->verticalScrollBar();
    m_paging->onScroll(ScrollPaging::ScrollPosition{double(bar->value()), double(bar->maximum())});
}

// Serves both the rows and the delete question, so the two name a note's passage alike.
QString DrawerNotesScreen::referenceFor(const StudyNote &note) const
{
    return referenceForPassage(study(), note.passageId);
}

void DrawerNotesScreen::openNote(const StudyNote &note)
{
    // Falls back to the page's router; if there is none either, the tap does nothing.
    LocationNavigator *navigator = m_deps.navigator ? m_deps.navigator : static_cast<LocationNavigator *>(routerOf(this));
    if (navigator) {
        openBibleForPassage(*navigator, study(), note.passageId);
    }
}

void DrawerNotesScreen::confirmDeleteNote(const StudyNote &note)
{
    fireAndForget(_confirmDeleteNote(QPointer<DrawerNotesScreen>(this), note), QStringLiteral("[DrawerNotes] delete"));
}

// Static, with the note by value, because the dialog can stay open long after the caller has
// returned and the list may have been rebuilt in the meantime.
Task<> DrawerNotesScreen::_confirmDeleteNote(QPointer<DrawerNotesScreen> self, StudyNote note)
{
    AlertDialogSpec spec;
    spec.title = QStringLiteral("Delete note");
    spec.message = QStringLiteral("Delete your note on ") + self->referenceFor(note) + QStringLiteral("? This can't be undone.");
    spec.actions = {{QStringLiteral("Cancel"), kNoteCancel}, {QStringLiteral("Delete"), kNoteDelete, AlertAction::Tone::danger}};
    spec.objectName = QStringLiteral("DeleteNoteDialog");
    auto asking = showAlertDialog(self, std::move(spec));
    const std::optional<int> answer = co_await asking;
    // An empty answer is unequal to kNoteDelete too, so anything but a clear Delete leaves the
    // note alone. The screen may have gone while the dialog was open, hence the second test before
    // the store is reached through it.
    if (answer != kNoteDelete || !self) {
        co_return;
    }
    auto removing = self->study().removeNote(note.id);
    co_await removing;
}
