/*
 * Builds the note and study tabs of the verse and range sheets. Both note editors come from one
 * helper with the same options and differ in their note source and verse context; expanding or
 * collapsing the sheet updates an editor in place, so what is being written stays. The study cards
 * and the rows of other notes are instead discarded and made anew from the study store whenever it
 * signals a change. Callbacks and coroutines that can outlast their widget hold it through a
 * QPointer and check it before use.
 */
#include "features/bible/presentation/widgets/verse_sheet/verse_notes_tabs.h"

#include "features/bible/application/verse_sheet/range_notes.h"
#include "features/bible/application/verse_sheet/verse_sheet_state.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/study/application/inline_note_source.h"
#include "features/study/presentation/screens/new_study_connect_sheet.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_document.h"
#include "shared/navigation/app_router.h"
#include "shared/navigation/route_locations.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Wraps the plain toggle as a task, the form the editor's onExpand returns. The toggle is a
// by-value parameter, so the coroutine owns its copy whatever happens to the lambda that called
// it. An empty toggle simply finishes.
Task<> notesTabExpand(std::function<void()> toggle)
{
    if (toggle) {
        toggle();
    }
    co_return;
}

// The study opened on its notes.
QString rangeNoteRoute(const QString &passageId)
{
    return diagramLocation(passageId, QStringLiteral("notes"));
}

// Shared by the verse and the range note: the source decides which note is edited, and store is
// only a fallback for the one in deps.
NoteInlineEditor *notesTabEditor(std::shared_ptr<const InlineNoteSource> source, std::function<void()> onToggleExpanded, bool expanded,
    NoteVerseContext context, NoteInlineEditorDeps deps, BibleStudyStore *store)
{
    NoteInlineEditorOptions options;
    options.source = std::move(source);
    options.onExpand = [toggle = std::move(onToggleExpanded)] { return notesTabExpand(toggle); };
    options.expanded = expanded;
    options.framed = true;
    options.expandOnFocus = true;
    options.verseContext = std::move(context);
    options.showEditToggle = false;
    options.initialReading = false;
    // A store given with the editor's own services wins over the tab's.
    if (!deps.store) {
        deps.store = store;
    }
    return new NoteInlineEditor(std::move(options), std::move(deps));
}

} // namespace

// --- Notes -----------------------------------------------------------------------------

NoteInlineEditor *verseNoteEditor(const VerseSheetTabInputs &inputs, bool expanded)
{
    NoteInlineEditor *editor
        = notesTabEditor(std::make_shared<VerseNoteSource>(inputs.bookId, inputs.chapter, inputs.verse), inputs.onToggleExpanded, expanded,
            NoteVerseContext{inputs.bookName, inputs.chapter, inputs.verse}, inputs.noteEditor, &inputs.studyStore());
    // Names the editor after its verse: book id JHN, chapter 3 and verse 16 give
    // verse-note:JHN:3:16.
    editor->setObjectName(QStringLiteral("verse-note:%1:%2:%3").arg(inputs.bookId).arg(inputs.chapter).arg(inputs.verse));
    return editor;
}

VerseNotesTab::VerseNotesTab(VerseSheetTabInputs inputs, VerseSheetState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(&state)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Seeded with the sheet's current state; later changes reach the editor through the signal
    // below.
    m_editor = verseNoteEditor(inputs, state.expanded());
    column->addWidget(m_editor, 1);
    // Any change of the sheet state passes the flag on, even when expansion is not what changed.
    connect(&state, &VerseSheetState::changed, this, [this] {
        if (m_state) {
            m_editor->setExpanded(m_state->expanded());
        }
    });
}

// --- Studies ---------------------------------------------------------------------------

Task<> verseStudiesStartNew(QPointer<VerseStudiesTab> tab)
{
    // A copy, because the tab and its members may be destroyed while the coroutine is suspended,
    // and the store, the verse and the router lookup are still needed afterwards. The tab itself
    // is read here unchecked, so it must be alive when this runs.
    const VerseSheetTabInputs inputs = tab->m_inputs;
    BibleStudyStore *store = &inputs.studyStore();
    // First and last verse are the same, so the study covers this one verse.
    auto ensuring = store->ensurePassageForRange(inputs.bookId, inputs.chapter, inputs.verse, inputs.verse, inputs.translationId);
    const std::optional<QString> passageId = co_await ensuring;
    // Without an id there is no study to connect, and without the tab there is no widget to show
    // the sheet on.
    if (!passageId || !tab) {
        co_return;
    }
    auto connecting = tab->m_deps.connectSheet(tab, *passageId, store);
    // The task brings back no result, so however the sheet was closed the study is opened next;
    // only the loss of the tab stops that.
    co_await connecting;
    if (!tab) {
        co_return;
    }
    // With no router the study stays stored but is not opened.
    if (AppRouter *router = inputs.routerFor(tab)) {
        router->push(diagramLocation(*passageId));
    }
}

VerseStudiesTab::VerseStudiesTab(VerseSheetTabInputs inputs, bool expanded, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_expanded(expanded)
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("VerseStudiesTab"));
    // Filled in here so that verseStudiesStartNew can call connectSheet without checking it.
    if (!m_deps.connectSheet) {
        m_deps.connectSheet = [](QWidget *context, QString passageId, BibleStudyStore *store) {
            return showNewStudyConnectSheet(context, std::move(passageId), store);
        };
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScrollArea(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<VerseStudiesTab> self(this);
    auto *add = new CompactSourceButton(QStringLiteral("add"), QStringLiteral("New"), [self] {
        if (self) {
            self->startNewStudy();
        }
    });
    m_header = new VerseTabHeader(
        VerseTabHeader::Inputs{QStringLiteral("auto_stories"), QStringLiteral("Studies"), m_expanded, m_inputs.onToggleExpanded, add, {}});
    column->addWidget(m_header);
    // The list has a widget and a layout of its own, so that rebuild can empty it while the header
    // above stays.
    m_listContent = new QWidget(content);
    m_list = new QVBoxLayout(m_listContent);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    column->addWidget(m_listContent);
    column->addStretch(1);
    setPlainScrollContent(scroll, content);
    outer->addWidget(scroll);
    connect(&m_inputs.studyStore(), &BibleStudyStore::changed, this, &VerseStudiesTab::rebuild);
    rebuild();
}

// Both the first fill and every store change come through here. The card list and the empty label
// are reset along with the layout, because they point to views that are about to go.
void VerseStudiesTab::rebuild()
{
    clearLayoutLater(m_list);
    m_cards.clear();
    m_empty = nullptr;
    BibleStudyStore &store = m_inputs.studyStore();
    // The lookup goes by book name, whereas verseStudiesStartNew stores a study by book id; the
    // inputs must hold both for the same book.
    const QList<BiblePassage> passages = store.getPassagesContainingVerse(m_inputs.bookName, m_inputs.chapter, m_inputs.verse);
    if (passages.isEmpty()) {
        m_empty = new QLabel(kEmptyText, m_listContent);
        m_empty->setTextFormat(Qt::PlainText);
        m_empty->setFont(fontPx(13));
        setTextColor(m_empty, AppColors::textMuted());
        m_list->addWidget(m_empty);
        m_list->addSpacing(12);
        // The empty text takes the place of the cards, so m_cards stays empty and m_empty is set,
        // never both filled.
        return;
    }
    PassageCard::Deps deps;
    deps.store = &store;
    deps.router = m_inputs.router;
    deps.ticker = m_inputs.ticker;
    for (const BiblePassage &passage : passages) {
        auto *card = new PassageCard(passage, std::nullopt, {}, deps, m_listContent);
        m_cards.append(card);
        m_list->addWidget(card);
        m_list->addSpacing(10);
    }
}

void VerseStudiesTab::startNewStudy()
{
    fireAndForget(verseStudiesStartNew(QPointer<VerseStudiesTab>(this)), QStringLiteral("[VerseStudies] new study"));
}

// --- Range notes -----------------------------------------------------------------------

RangeNoteRow::RangeNoteRow(StudyNote note, std::optional<BiblePassage> passage, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_note(std::move(note))
    , m_title(passage ? formatReference(*passage) : QStringLiteral("Study"))
    , m_text(plainTextProjection(m_note.content).trimmed())
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_title);
    CardDecoration decoration = stainedGlassPanelDecoration(AppColors::background(), 10);
    auto *box = new DecoratedBox(decoration, this);
    // The box and everything in it let the mouse through, so that a release reaches the row, whose
    // handler decides whether it was a tap.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(0);
    column->addWidget(new ElidedTextLabel(m_title, fontPx(12, QFont::Bold), toQColor(AppColors::textSecondary()), 1));
    // A note that is blank after trimming gets neither a label nor the gap above it, which leaves
    // the title alone in the row.
    if (!m_text.isEmpty()) {
        column->addSpacing(4);
        column->addWidget(new ElidedTextLabel(m_text, fontPx(13), toQColor(AppColors::text()), 2, 1.35));
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
}

// Uses the same helper as rebuildRows does for the tap, so this is where a tap leads.
QString RangeNoteRow::route() const
{
    return rangeNoteRoute(m_note.passageId);
}

void RangeNoteRow::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A tap is a left-button release inside the row; dragging off the row before letting go
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

// The source carries the whole range and its translation, while the context names one verse: a
// note on verses 3 to 5 is stored for 3 to 5 and has verse 3 as its context.
NoteInlineEditor *rangeNoteEditor(const RangeNotesList::Inputs &inputs)
{
    const StudyRange &range = inputs.range;
    NoteInlineEditor *editor = notesTabEditor(
        std::make_shared<RangeNoteSource>(range.bookId, range.chapter, range.firstVerse, range.lastVerse, range.translationId),
        inputs.onToggleExpanded, inputs.expanded, NoteVerseContext{inputs.bookName, range.chapter, range.firstVerse}, inputs.editor,
        inputs.store);
    // Verses 16 to 18 of chapter 3 in book JHN give range-note:JHN:3:16-18.
    editor->setObjectName(
        QStringLiteral("range-note:%1:%2:%3-%4").arg(range.bookId).arg(range.chapter).arg(range.firstVerse).arg(range.lastVerse));
    return editor;
}

RangeNotesList::RangeNotesList(Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    // Comes before all else, because the signal connection and store() use this pointer unchecked
    // and the editor falls back on it. The temporary inputs are gone after the statement, so the
    // store they return must not belong to them.
    if (!m_inputs.store) {
        m_inputs.store = &VerseSheetTabInputs{}.studyStore();
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new VerseTabHeader(VerseTabHeader::Inputs{
        QStringLiteral("edit_note"), QStringLiteral("Notes"), m_inputs.expanded, m_inputs.onToggleExpanded, nullptr, {}});
    column->addWidget(m_header);
    m_editor = rangeNoteEditor(m_inputs);
    // The stretch gives the editor the height that the header and the other notes leave.
    column->addWidget(m_editor, 1);
    m_others = new QWidget(this);
    auto *othersOuter = new QVBoxLayout(m_others);
    othersOuter->setContentsMargins(0, 10, 0, 0);
    QScrollArea *scroll = plainScrollArea(m_others);
    // Beyond 168 px the other notes scroll, so a long list cannot squeeze the editor out of the
    // sheet.
    scroll->setMaximumHeight(kOtherNotesMaxHeight);
    auto *content = new QWidget;
    m_othersColumn = new QVBoxLayout(content);
    m_othersColumn->setContentsMargins(0, 0, 0, 0);
    m_othersColumn->setSpacing(0);
    setPlainScrollContent(scroll, content);
    othersOuter->addWidget(scroll);
    column->addWidget(m_others);
    connect(m_inputs.store, &BibleStudyStore::changed, this, &RangeNotesList::rebuildRows);
    rebuildRows();
}

BibleStudyStore &RangeNotesList::store() const
{
    return *m_inputs.store;
}

// The header and the editor change in place. The flag has to be stored before rebuildRows runs,
// since that reads it to decide whether there are rows at all.
void RangeNotesList::setExpanded(bool expanded)
{
    m_inputs.expanded = expanded;
    m_header->setExpanded(expanded);
    m_editor->setExpanded(expanded);
    rebuildRows();
}

void RangeNotesList::rebuildRows()
{
    clearLayoutLater(m_othersColumn);
    m_rows.clear();
    const QList<StudyNote> others = rangeOtherNotes(store(), m_inputs.range, m_inputs.bookName);
    // The wrapper is hidden as a whole, so that its 10 px top margin leaves no gap under the
    // editor when there is nothing to list.
    m_others->setVisible(!m_inputs.expanded && !others.isEmpty());
    // While expanded no rows are made, and rows() is empty even if other notes exist.
    if (m_inputs.expanded) {
        return;
    }
    QPointer<RangeNotesList> self(this);
    for (const StudyNote &note : others) {
        // Worked out now, so that the tap needs only this string and not the note, which belongs
        // to a local list.
        const QString route = rangeNoteRoute(note.passageId);
        auto *row = new RangeNoteRow(note, store().getPassageById(note.passageId), [self, route] {
            if (!self) {
                return;
            }
            // A router from the inputs wins; otherwise one is looked up from the widget at the
            // time of the tap, and without either the tap does nothing.
            if (AppRouter *router = self->m_inputs.router ? self->m_inputs.router : routerOf(self)) {
                router->push(route);
            }
        });
        m_rows.append(row);
        m_othersColumn->addWidget(row);
        m_othersColumn->addSpacing(8);
    }
}
