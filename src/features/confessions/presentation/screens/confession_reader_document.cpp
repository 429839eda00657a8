// The reader's page: how the state opens, loads its document (the cached one first, so a
// loaded document shows without a loading frame), the loading and failure page, and every
// rebuild of the rows of its one scroll view.

#include "features/confessions/presentation/screens/confession_reader_screen.h"

#include "features/confessions/application/confession_highlight_store.h"
#include "features/confessions/application/confession_narration_track.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/domain/confession_reader_extras.h"
#include "features/confessions/domain/confession_reader_helpers.h"
#include "features/confessions/presentation/screens/confession_reader_pinned.h"
#include "features/confessions/presentation/widgets/confession_reader_aids.h"
#include "features/confessions/presentation/widgets/confession_reader_controls.h"
#include "features/confessions/presentation/widgets/confession_related.h"
#include "features/confessions/presentation/widgets/confession_result_views.h"
#include "features/confessions/presentation/widgets/confession_source_attribution.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/confessions/confession_library_service.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/reader_row.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/widget_row.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>

namespace {

// Gives the search field back to the screen when the controls row that holds it goes
// (the row deletes its view later), so the field and its text outlive it.
class ConfessionSearchFieldKeeper final : public QObject
{
public:
    // The keeper is a child of the controls widget it watches, so it is freed along with that
    // widget. Both pointers are guarded, since the field or the screen may be destroyed first.
    ConfessionSearchFieldKeeper(QLineEdit *field, QWidget *home, QObject *parent)
        : QObject(parent)
        , m_field(field)
        , m_home(home)
    { }

    // A widget's deferred delete event arrives while its children still exist, which is the last
    // moment the field can be moved out. Returning false lets the deletion go ahead.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::DeferredDelete)
            reclaim(watched);
        return false;
    }

    void reclaim(QObject *holder)
    {
        // The field is taken only from the holder that is going. If it already sits on the screen,
        // or a newer controls row has taken it, the old row must leave it alone.
        if (m_field && m_home && holder && m_field->parent() != m_home && qobject_cast<QWidget *>(holder)
            && qobject_cast<QWidget *>(holder)->isAncestorOf(m_field)) {
            // On the screen the field has no layout to place it, so it stays hidden until the next
            // controls row shows it.
            m_field->hide();
            m_field->setParent(m_home);
        }
    }

private:
    QPointer<QLineEdit> m_field;
    QPointer<QWidget> m_home;
};

} // namespace

// Sets the state that the first rebuild() reads and must run before a document is shown. The
// search field starts as a hidden child of the screen, ready for the first controls row to take.
void ConfessionReaderState::applyOpening()
{
    // The last argument is true when the request names no section, or names one but asks for the
    // full view. A section without fullView gives false.
    const ConfessionReaderOpening opening = confessionReaderOpening(
        m_request.documentId, m_request.sectionId, m_request.highlightQuery, !m_request.sectionId || m_request.fullView);
    m_viewMode = opening.viewMode;
    m_modern = opening.modern;
    m_arrivalHighlight = opening.arrivalHighlight;
    m_actionState.activeSectionId = opening.activeSectionId;
    m_actionState.chapter = opening.chapter;

    m_searchField = new QLineEdit(m_screen);
    m_searchField->hide();

    // The source reads m_rows at the moment of each call, so rebuild() can swap the vector without
    // setting the source again. The index is not checked, so the view has to be told of a swap
    // straight away.
    m_source
        = std::make_unique<FunctionRowSource>([this] { return int(m_rows.size()); }, [this](int index) { return m_rows[size_t(index)](); });
    m_scroll->setSources(nullptr, m_source.get());
    applyPadding();
}

// The loaded document's own title wins. Before that, or after a failure, the helper picks a
// fallback from the bundled entry's title, if there is one, and the failed flag.
QString ConfessionReaderState::title() const
{
    if (m_document)
        return m_document->meta.title;
    std::optional<QString> bundled;
    if (const auto entry = ConfessionLibraryService::bundledEntryById(m_request.documentId))
        bundled = entry->title;
    return confessionReaderFallbackTitle(bundled, m_failed);
}

Task<> ConfessionReaderState::load()
{
    // The screen may be gone when the load finishes, so the flag, the library pointer and the id
    // are kept as locals, and no member is read after the wait until the flag has been checked.
    std::shared_ptr<bool> alive = m_alive;
    ConfessionLibraryService *library = m_deps.library;
    const QString documentId = m_request.documentId;
    if (auto cached = library->cachedDocument(documentId)) {
        showDocument(std::move(*cached));
        co_return;
    }
    m_header->setTitle(title());
    std::optional<ConfessionDocument> loaded;
    // An empty id is never asked for: it leaves the result empty and ends on the failure page,
    // just as a thrown error does.
    if (!documentId.isEmpty()) {
        try {
            loaded = co_await library->loadDocument(documentId);
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[ConfessionReader] %1 not loaded: %2").arg(documentId, QString::fromUtf8(error.what())));
        } catch (...) {
            debugPrint(QStringLiteral("[ConfessionReader] %1 not loaded").arg(documentId));
        }
    }
    if (!*alive)
        co_return;
    if (loaded)
        showDocument(std::move(*loaded));
    else
        showFailure();
}

void ConfessionReaderState::showDocument(ConfessionDocument document)
{
    // A section that names nothing in the document selects nothing: the whole document
    // shows in cards, with no arrival.
    if (m_actionState.activeSectionId && !document.sectionById(*m_actionState.activeSectionId)) {
        // Chapter 0 is also what the choose-all action sets, so no chapter stays picked from a
        // section that was not found.
        m_actionState.activeSectionId.reset();
        m_actionState.chapter = 0;
        m_arrivalHighlight.clear();
    }
    // The document is stored before anything else, because title() reads it and rebuild() returns
    // at once without it.
    m_document = std::move(document);
    m_header->setTitle(title());
    m_failure->hide();
    m_pageFrame->show();
    rebuild();
    // The jump comes after rebuild(), which has just given the scroll view its rows. An offset of
    // 0 needs no jump.
    if (m_initialOffset > 0) {
        // The saved place's raw offset first; the restore corrects it after the frame.
        m_place.jumping = true;
        m_scroll->jumpTo(m_initialOffset);
        m_place.jumping = false;
    }

    std::shared_ptr<bool> alive = m_alive;
    fireAndForget(m_actions->_loadSiblings(), QStringLiteral("[ConfessionReader] siblings"));
    if (const std::optional<QString> section = m_actionState.activeSectionId) {
        const QString documentId = m_document->meta.id;
        // Recording waits for the next turn of the event loop, after this build. The id and
        // section are copied, so a selection made meanwhile does not change what is recorded.
        QTimer::singleShot(0, this, [this, alive, documentId, section] {
            if (*alive)
                fireAndForget(m_actions->_recordRecent(documentId, *section), QStringLiteral("[ConfessionReader] recent"));
        });
    }
}

void ConfessionReaderState::showFailure()
{
    // The flag is set before the title is asked for, since title() passes it on to the fallback.
    m_failed = true;
    m_header->setTitle(title());
    m_pageFrame->hide();
    m_failure->setText(QStringLiteral("Unable to load this document."));
    m_failure->show();
}

ConfessionListPadding ConfessionReaderState::listPadding() const
{
    const double safeBottom = 0;
    return confessionReaderListPadding(useDesktopShell(m_screen), safeBottom, _pinnedBarClearance(m_screen, m_request.pinned));
}

void ConfessionReaderState::applyPadding()
{
    const ConfessionListPadding padding = listPadding();
    // The bottom margin is 0 because rebuild() adds the bottom padding as the last row, where it
    // scrolls with the text instead of cutting the view short.
    m_pageFrame->layout()->setContentsMargins(int(padding.left), int(padding.top), int(padding.right), 0);
}

void ConfessionReaderState::layoutOverlays()
{
    // The aids are children of the page frame, so the area is given in the frame's own
    // coordinates. Raising them keeps them over the page after a rebuild.
    m_aidsClearance->setArea(m_pageFrame->rect());
    if (m_aids)
        m_aids->raise();
    if (!m_pill)
        return;
    // The pill rides with the aids, beside the listen button, on a pinned narrow page.
    const bool shown = m_request.pinned && !useDesktopShell(m_screen) && m_document;
    // The pill is only hidden here. On pages where it belongs, rebuildAids() hands it to the aids
    // under the same pinned and narrow test.
    if (!shown)
        m_pill->hide();
}

void ConfessionReaderState::rebuildAids(const ConfessionReaderView &view)
{
    const ConfessionDocument &document = *m_document;
    const bool desktop = useDesktopShell(m_screen);
    // The key names all that makes the old aids unfit. Document "d" on a narrow page in modern
    // text with sections s1 and s2 gives "d|0|1|s1,s2,". The view mode is not in it, so switching
    // between cards and full text keeps the aids.
    QString key = QStringLiteral("%1|%2|%3|").arg(document.meta.id).arg(desktop).arg(m_modern);
    for (const ConfessionSection &section : view.visibleSections)
        key += section.id + QLatin1Char(',');
    // A matching key is not enough by itself: if there are no aids at present, they are built
    // again.
    if (key == m_aidsKey && m_aids)
        return;
    m_aidsKey = key;
    m_aidsDesktop = desktop;
    // The pill outlives the aids that hold it.
    if (m_pill && m_pill->parent() != m_screen) {
        m_pill->hide();
        m_pill->setParent(m_screen);
    }
    if (m_aids) {
        // A tap on the old aids may be what led here: they go once it has returned.
        m_aids->hide();
        m_aids->deleteLater();
    }

    ConfessionReaderAidsInputs inputs;
    QStringList anchorIds;
    for (const ConfessionAnchor &anchor : buildConfessionAnchors(document, view.visibleSections, m_modern)) {
        // The ids are gathered in the same order as the anchors, so the index a jump reports finds
        // its section. The key comes from the same map that the result rows use, which ties each
        // anchor to its row.
        anchorIds << anchor.sectionId;
        inputs.anchors.push_back(PageAidAnchor{m_anchorKeys[anchor.sectionId], anchor.label, anchor.heading, anchor.lead});
    }
    // A jump moves a playing narration of this document to the chosen section.
    std::shared_ptr<bool> alive = m_alive;
    // The callback holds its own copies of the document and ids, which stay matched to these aids,
    // and ignores an index outside the list.
    inputs.onJump = [this, alive, document, anchorIds](int index) {
        if (*alive && index >= 0 && index < anchorIds.size())
            m_actions->_seekAudioToSection(document, anchorIds.at(index));
    };
    inputs.pinned = m_request.pinned;
    inputs.page = m_scroll;
    inputs.desktopShell = desktop;
    inputs.document = document;
    inputs.hideBarPill = m_request.pinned && !desktop ? m_pill : nullptr;
    inputs.useModern = m_modern;
    inputs.audio = m_deps.audio;
    inputs.ticker = m_deps.ticker;
    m_aids = buildConfessionReaderAids(std::move(inputs), m_pageFrame);
    m_listen = confessionAidsListenButton(m_aids);
    if (m_aids)
        m_aids->show();
    // Setting the aids already places them in the last known area; setting the area then places
    // them again by the frame's present size.
    m_aidsClearance->setAids(m_aids);
    m_aidsClearance->setArea(m_pageFrame->rect());
}

void ConfessionReaderState::setViewMode(ConfessionViewMode mode)
{
    if (mode == m_viewMode)
        return;
    m_viewMode = mode;
    rebuild();
}

void ConfessionReaderState::setModern(bool modern)
{
    if (modern == m_modern)
        return;
    m_modern = modern;
    rebuild();
}

void ConfessionReaderState::setQuery(const QString &text)
{
    // The arrival's marks give way to what the user types, at once.
    if (text == m_actionState.query) {
        _clearArrivalHighlight();
        return;
    }
    // The timer is cancelled and forgotten before the marks are cleared, so it cannot fire for
    // marks that are gone. One rebuild() then shows both the new query and the missing marks.
    if (m_arrivalHighlightTimer)
        m_scheduler.cancel(*m_arrivalHighlightTimer);
    m_arrivalHighlightTimer.reset();
    m_arrivalHighlight.clear();
    // The text is kept as typed and rebuild() trims its own copy, so adding a trailing space still
    // rebuilds but searches for the same words.
    m_actionState.query = text;
    rebuild();
}

void ConfessionReaderState::chooseChapter(int number)
{
    m_actionState.chapter = number;
    rebuild();
}

// Every change of state shown here ends in this method. It derives the view, lists row builders in
// page order (controls, results, attribution, related documents, bottom space), swaps them in, and
// then brings the aids, overlays, arrival and saved place into line with the new rows.
void ConfessionReaderState::rebuild()
{
    // A setter called before the document is there only stores its value; the rebuild() in
    // showDocument() picks it up.
    if (!m_document || !*m_alive)
        return;
    const ConfessionDocument &document = *m_document;
    const QString documentId = document.meta.id;
    const QString query = m_actionState.query.trimmed();
    const ConfessionReaderView view = confessionReaderDerive(
        m_actionState.activeSectionId, document, query, m_actionState.chapter, m_deps.store->recentSectionIdsForDocument(documentId));
    m_wholeDocument = view.wholeDocument;
    m_showsRelated = confessionShowsRelated(query, view.focusSection);
    ++m_pageBuilds;

    std::optional<QString> audioSection;
    // A section is marked as narrated only when the current track belongs to this document.
    // Another document's track leaves it empty.
    if (const auto &track = m_deps.audio->currentTrack(); track && isConfessionTrack(track->id, documentId)) {
        if (const auto section = confessionNarratedSection(document, m_deps.audio->queueIndex()))
            audioSection = section->id;
    }

    std::vector<std::function<std::unique_ptr<ReaderRow>()>> rows;

    // The controls row stays while what it shows is the same, so the field keeps focus
    // and its cursor through every keystroke.
    const QString controlsKey
        = QStringLiteral("%1|%2|%3|%4").arg(documentId).arg(query.isEmpty()).arg(view.wholeDocument).arg(view.chapterInView.number);
    const bool controlsChanged = controlsKey != m_controlsKey;
    m_controlsKey = controlsKey;
    // Focus is read now because hiding or moving the field further down would lose it.
    const bool fieldHadFocus = m_searchField && m_searchField->hasFocus();
    {
        ConfessionReaderControlsInputs controls;
        controls.document = document;
        controls.wholeDocument = view.wholeDocument;
        controls.chapterInView = view.chapterInView;
        controls.query = query;
        controls.searchField = m_searchField;
        controls.onChooseChapter = [this](const ConfessionChapter &chapter) { chooseChapter(chapter.number); };
        controls.onChooseAll = [this] { chooseChapter(0); };
        controls.onSearchChanged = [this](const QString &text) { setQuery(text); };
        if (confessionControlsPlan(document, query).showQuizCard) {
            controls.onOpenQuiz = [this, documentId] { push(QStringLiteral("/confessions/quiz?doc=") + documentId); };
        }
        // This runs when the scroll view asks for the row, perhaps well after this method returns,
        // so the inputs are captured by value.
        rows.push_back([this, controls] {
            ++m_controlsBuilds;
            QWidget *built = buildConfessionReaderControls(controls);
            // The field is hidden while it waits between controls rows.
            if (m_searchField)
                m_searchField->show();
            built->installEventFilter(new ConfessionSearchFieldKeeper(m_searchField, m_screen, built));
            return std::make_unique<WidgetRow>(built);
        });
    }

    ConfessionResultViewsInputs results;
    results.document = document;
    results.activeAudioSectionId = audioSection;
    results.selectedSectionId = m_actionState.activeSectionId;
    results.anchorKeyFor = [this](const QString &sectionId) { return m_anchorKeys[sectionId]; };
    results.arrivalHighlight = m_arrivalHighlight;
    ConfessionHighlightStore *highlights = m_deps.highlights;
    results.isHighlighted = [highlights, documentId](const QString &sectionId) { return highlights->isHighlighted(documentId, sectionId); };
    results.viewMode = m_viewMode;
    const ConfessionReaderSummary summary = confessionReaderSummary(int(document.chapters.size()), view.chapterInView.label,
        view.chapterInView.title, int(view.visibleSections.size()), query, view.wholeDocument);
    results.summaryCaption = summary.caption;
    results.summaryHeading = summary.heading;
    results.store = m_deps.store;
    results.wholeDocument = view.wholeDocument;
    results.visibleSections = view.visibleSections;
    results.query = query;
    results.useModern = m_modern;
    results.context = m_screen;
    results.onViewModeChanged = [this](ConfessionViewMode mode) { setViewMode(mode); };
    results.onModernChanged = [this](bool modern) { setModern(modern); };
    results.onToggleSectionBookmark = [this, document](ConfessionSection section) -> Task<> {
        return m_actions->_toggleSectionBookmark(std::move(section), document);
    };
    results.onToggleDocumentBookmark = [this, documentId]() -> Task<> { return m_actions->_toggleDocumentBookmark(documentId); };
    results.onShare = [this, document](const ConfessionSection &section) {
        // The view mode is read when the share happens, while the document is the copy these rows
        // were built from.
        shareConfessionSection(m_screen, document, section, m_viewMode == ConfessionViewMode::fullText, globalBox());
    };
    results.onCopy = [this, document](const ConfessionSection &section) { m_actions->_copySection(document, section); };
    results.onSelect = [this, document](const ConfessionSection &section) {
        fireAndForget(m_actions->_selectSection(document, section), QStringLiteral("[ConfessionReader] select"));
    };
    results.onSeekAudio = [this, document](const ConfessionSection &section) { m_actions->_seekAudioToSection(document, section.id); };
    ConfessionResultViews built = buildConfessionResultViews(results);
    // These follow the controls row, so the first result is row 1, the index from which
    // rowsChanged() starts when the controls stay.
    for (auto &row : built.rows)
        rows.push_back(std::move(row));

    const bool modern = m_modern;
    if (confessionSourceAttribution(document, modern)) {
        rows.push_back([document, modern] { return std::make_unique<WidgetRow>(ConfessionSourceAttribution(document, modern)); });
    }
    if (m_showsRelated) {
        // The siblings are first requested after the first rebuild() in showDocument(), so an
        // early build may find none to relate.
        const QList<ConfessionDocument> related = confessionRelatedDocuments(m_actionState.siblings, document);
        const std::optional<ConfessionSection> focus = view.focusSection;
        rows.push_back([this, document, related, focus, query] {
            QWidget *block = buildConfessionReaderRelated(
                [this, document](const ConfessionDocument &other) { m_actions->_openCompare(document, other); },
                [this](const ConfessionDocument &other) { m_actions->openRelated(other); }, query, related, focus);
            return std::make_unique<WidgetRow>(block);
        });
    }
    const double bottom = listPadding().bottom;
    rows.push_back([bottom] { return std::make_unique<ReaderSpaceRow>(bottom); });

    // The old controls row is about to be replaced, so the field leaves it first. The keeper
    // covers rows that go at other times.
    if (controlsChanged && m_searchField && m_searchField->parent() != m_screen) {
        m_searchField->hide();
        m_searchField->setParent(m_screen);
    }
    m_rows = std::move(rows);
    // The new rows must be in place before this call, because the source reads m_rows. Starting at
    // 1 leaves the controls row standing, and starting at 0 replaces it too.
    m_scroll->rowsChanged(RowList::centre, controlsChanged ? 0 : 1);
    if (controlsChanged && fieldHadFocus) {
        std::shared_ptr<bool> alive = m_alive;
        // Focus returns one event-loop turn later, giving the new controls row a chance to take
        // and show the field, as a hidden field cannot hold focus.
        QTimer::singleShot(0, this, [this, alive] {
            if (*alive && m_searchField)
                m_searchField->setFocus();
        });
    }
    // The order matters: layoutOverlays() raises the aids just built, and the arrival and the
    // saved place both work on the new rows.
    rebuildAids(view);
    layoutOverlays();
    _scheduleArrival(view);
    _placeAfterBuild();
}
