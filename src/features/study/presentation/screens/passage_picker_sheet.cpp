/*
 * Runs a choice of book, chapter and verse range inside one sheet and closes it with a result.
 * Taps change the step or the selection; the body is then rebuilt or its views updated, and the
 * header and primary button are recomputed from the same members. Loading and saving run as free
 * coroutines that hold a guarded pointer to the sheet and report through bibleLoaded,
 * chapterLoaded and saveEnded. A generation number drops chapter answers that are no longer
 * wanted, while m_saving and m_closed keep the primary button from acting twice. The last
 * functions wrap the sheet for a new study, storing the range's passage and assigning topics to
 * it.
 */
#include "features/study/presentation/screens/passage_picker_sheet.h"

#include "features/study/presentation/screens/passage_picker_steps.h"
#include "features/study/presentation/widgets/new_note_picker_primary_button.h"
#include "features/study/presentation/widgets/passage_picker_topics_row.h"
#include "features/study/presentation/widgets/passage_quote_line.h"
#include "features/study/presentation/widgets/passage_topic_picker.h"
#include "services/bible/bible_text_source.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"
#include "utils/scheduler.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr double kPassagePickerHeightFraction = 0.86;
constexpr double kPassagePickerRadius = 16;

} // namespace

// The parameters are taken by value because the coroutine goes on after its caller has returned; a
// reference to a caller's temporary would dangle after the first suspension. A load that throws is
// reported to the sheet as false.
Task<> passagePickerLoadBible(QPointer<PassagePickerSheet> sheet, BibleTextSource *text, QString translationId)
{
    bool ok = true;
    try {
        auto loading = text->loadBibleData(translationId);
        co_await loading;
    } catch (const std::exception &error) {
        ok = false;
        debugPrint(QStringLiteral("[PassagePicker] %1 could not be loaded: %2").arg(translationId, errorMessage(error)));
    }
    // The sheet can be destroyed during the await. The QPointer is then null and the outcome is
    // dropped.
    if (sheet) {
        sheet->bibleLoaded(ok);
    }
}

Task<> passagePickerLoadChapter(
    QPointer<PassagePickerSheet> sheet, BibleTextSource *text, int generation, QString bookId, int chapter, QString translationId)
{
    // Stays empty when loading or reading throws. chapterLoaded treats that like an empty list and
    // shows the failure line.
    std::optional<QList<BibleVerseData>> verses;
    try {
        // A sheet opened with a start passage asks for its chapter while the translation may still
        // be loading, so the chapter read makes sure of the translation itself instead of relying
        // on passagePickerLoadBible.
        if (!text->isBibleLoaded(translationId)) {
            auto loading = text->loadBibleData(translationId);
            co_await loading;
        }
        auto reading = text->getChapterVerses(bookId, chapter, translationId);
        verses = co_await reading;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[PassagePicker] %1 %2 could not be read: %3").arg(bookId).arg(chapter).arg(errorMessage(error)));
    }
    if (sheet) {
        sheet->chapterLoaded(generation, std::move(verses));
    }
}

Task<> passagePickerRunSave(
    QPointer<PassagePickerSheet> sheet, PassagePickerSaveVariant onSave, QString bookId, QString bookName, int chapter, int first, int last)
{
    // The outer optional says whether the save finished, the inner one whether it gave a result. A
    // callback that throws leaves the outer one empty and the sheet stays open; a callback that
    // returns nothing fills the outer one with an empty inner one, and the sheet closes without a
    // value.
    std::optional<std::optional<QVariant>> result;
    try {
        auto saving = onSave(bookId, bookName, chapter, first, last);
        result = co_await saving;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[PassagePicker] save failed: %1").arg(errorMessage(error)));
    }
    if (sheet) {
        sheet->saveEnded(std::move(result));
    }
}

PassagePickerSheet::PassagePickerSheet(PassagePickerSheetConfig config, QWidget *parent)
    : QWidget(parent)
    , m_config(std::move(config))
{
    setObjectName(QStringLiteral("PassagePickerSheet"));
    auto *column = new QVBoxLayout(this);
    // The 80 px at the bottom stay free for the primary button, which is in no layout: resizeEvent
    // places it there by hand.
    column->setContentsMargins(20, 12, 20, 80);
    column->setSpacing(12);
    m_header = new NewNotePickerStepHeader([this] { goBack(); }, [this] { closeWithNothing(); }, this);
    column->addWidget(m_header);
    m_bodyHost = new QWidget(this);
    auto *host = new QVBoxLayout(m_bodyHost);
    host->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bodyHost, 1);
    m_primary = new NewNotePickerPrimaryButton(this, m_config.deps.ticker);
    m_primary->raise();

    // Without a quoter m_quote stays null, and the methods below that use it check for that.
    if (m_config.quoter) {
        m_quote
            = new PassageQuoteController(m_config.quoter, m_config.deps.scheduler ? *m_config.deps.scheduler : Scheduler::system(), this);
        // A new quote can change the button's label or whether it is active, so only the chrome is
        // refreshed. The quote line in the body is handed the controller itself.
        connect(m_quote, &PassageQuoteController::changed, this, [this] { refreshChrome(); });
    }

    // A translation already in memory counts as loaded at once, so the book list appears without a
    // progress view before it.
    if (text().isBibleLoaded(m_config.translationId)) {
        m_bibleState = LoadState::loaded;
    } else {
        fireAndForget(passagePickerLoadBible(QPointer<PassagePickerSheet>(this), &text(), m_config.translationId),
            QStringLiteral("[PassagePicker] load"));
    }

    if (m_config.start) {
        const PassagePickerStart &start = *m_config.start;
        m_bookId = start.bookId;
        m_bookName = start.bookName;
        // A first verse alone gives a range of one verse: 16 without a last verse becomes 16 to
        // 16. Without a first verse the selection stays empty, even when a last verse was given.
        m_selection = start.firstVerse ? PassagePickerSelection{start.firstVerse, start.lastVerse.value_or(*start.firstVerse)}
                                       : PassagePickerSelection{};
        // openChapter leaves the selection alone, so the start range survives the load and is
        // marked when the verse views are built. It also sets m_chapter, which refreshQuote reads,
        // and so has to come first.
        openChapter(start.chapter);
        refreshQuote();
    } else {
        rebuildBody();
    }
    refreshChrome();
}

// Disposes of the quote controller while the sheet's own members still exist. Child objects are
// deleted only afterwards, by the base class destructor.
PassagePickerSheet::~PassagePickerSheet()
{
    if (m_quote) {
        m_quote->dispose();
    }
}

BibleTextSource &PassagePickerSheet::text() const
{
    return m_config.deps.text ? *m_config.deps.text : BibleTextSource::app();
}

void PassagePickerSheet::bibleLoaded(bool ok)
{
    m_bibleState = ok ? LoadState::loaded : LoadState::failed;
    // Only the book step shows the translation's state. Rebuilding another step here would throw
    // away its views and their scroll position for nothing.
    if (m_step == PassagePickerStep::book) {
        rebuildBody();
    }
}

// Keeps the book's chapter count so that the chapter grid can be built without asking the source
// again. m_chapter is empty at this point when coming from the book step, because goBack resets it
// on the way there, so no chapter of an earlier book is marked.
void PassagePickerSheet::pickBook(const BibleBookMeta &book)
{
    m_bookId = book.id;
    m_bookName = book.name;
    m_chapterCount = book.chapterCount;
    m_step = PassagePickerStep::chapter;
    rebuildBody();
    refreshChrome();
}

void PassagePickerSheet::pickChapter(int chapter)
{
    // Verse numbers belong to one chapter, so the old range goes before the new chapter opens.
    // With the selection empty, refreshQuote then clears the quote as well.
    m_selection = {};
    openChapter(chapter);
    refreshQuote();
    refreshChrome();
}

// Puts the loading state and its progress view in place before starting the load, so that an
// answer that comes at once is not overwritten by them.
void PassagePickerSheet::openChapter(int chapter)
{
    m_chapter = chapter;
    m_step = PassagePickerStep::verses;
    m_verses.clear();
    m_versesState = LoadState::loading;
    // Each opening gets its own number. Chapter 3 opened as 1, left again (2), then chapter 4
    // opened as 3: the verses of 1 arriving late no longer match and are ignored.
    const int generation = ++m_chapterGeneration;
    rebuildBody();
    fireAndForget(passagePickerLoadChapter(QPointer<PassagePickerSheet>(this), &text(), generation, m_bookId.value_or(QString()), chapter,
                      m_config.translationId),
        QStringLiteral("[PassagePicker] chapter"));
}

void PassagePickerSheet::chapterLoaded(int generation, std::optional<QList<BibleVerseData>> verses)
{
    // Only the chapter opened last is shown.
    if (generation != m_chapterGeneration) {
        return;
    }
    // A chapter without verses counts as failed, so the verse grid is not built with zero cells.
    m_versesState = verses && !verses->isEmpty() ? LoadState::loaded : LoadState::failed;
    m_verses = verses.value_or(QList<BibleVerseData>());
    if (m_step == PassagePickerStep::verses) {
        rebuildBody();
        refreshChrome();
    }
}

// Updates the existing views instead of rebuilding the body, which keeps the grid's scroll
// position between taps. The quote is refreshed before the chrome because action() reads the
// controller's quote for the button.
void PassagePickerSheet::tapVerse(int verse)
{
    if (m_step != PassagePickerStep::verses) {
        return;
    }
    m_selection = m_selection.tapped(verse);
    refreshQuote();
    refreshSelectionViews();
    refreshChrome();
}

void PassagePickerSheet::goBack()
{
    switch (m_step) {
    case PassagePickerStep::book:
        return;
    case PassagePickerStep::verses:
        m_step = PassagePickerStep::chapter;
        m_selection = {};
        // Makes a chapter load still under way out of date, so its verses cannot arrive after the
        // step was left.
        ++m_chapterGeneration;
        if (m_quote) {
            m_quote->clear();
        }
        // A sheet opened with a start passage skipped pickBook and has no chapter count yet, so it
        // is looked up here. If the lookup gives nothing or throws, the count stays empty and
        // rebuildBody passes 0 to the chapter grid.
        if (!m_chapterCount && m_bookId && text().isBibleLoaded(m_config.translationId)) {
            try {
                if (const std::optional<BibleBookMeta> book = text().getBookMeta(*m_bookId, m_config.translationId)) {
                    m_chapterCount = book->chapterCount;
                }
            } catch (const std::exception &error) {
                debugPrint(QStringLiteral("[PassagePicker] no chapter count: %1").arg(errorMessage(error)));
            }
        }
        break;
    case PassagePickerStep::chapter:
        m_step = PassagePickerStep::book;
        // Going from verses back to chapters keeps m_chapter so that the grid can mark it. Going
        // back to the books drops it together with the count, since both belong to the book being
        // left.
        m_chapter.reset();
        m_chapterCount.reset();
        break;
    }
    rebuildBody();
    refreshChrome();
}

void PassagePickerSheet::refreshQuote()
{
    if (!m_quote) {
        return;
    }
    // An empty selection has no range to quote, so the old quote is cleared instead. Past this
    // check both ends are dereferenced, so a selection that is not empty must hold first and last.
    if (m_selection.isEmpty()) {
        m_quote->clear();
        return;
    }
    m_quote->request(
        m_bookId.value_or(QString()), m_bookName.value_or(QString()), m_chapter.value_or(0), *m_selection.first, *m_selection.last);
}

QString PassagePickerSheet::rangeLabel() const
{
    return formatPassageRangeLabel(m_bookName, m_chapter, m_selection.first, m_selection.last);
}

// Looks up a stored result only for a complete range, and gives nothing when the caller supplied
// no lookup. The lookup runs synchronously on the calling thread, as action() needs its answer at
// once.
std::optional<QVariant> PassagePickerSheet::existingResult() const
{
    if (!m_config.resolveExisting || !m_bookId || !m_chapter || m_selection.isEmpty()) {
        return std::nullopt;
    }
    return m_config.resolveExisting(*m_bookId, *m_chapter, *m_selection.first, *m_selection.last);
}

// Works the button's meaning out afresh from the current state on each call. refreshChrome uses it
// for the label and tapPrimary for the deed, so both follow the same rules.
PassagePickerAction PassagePickerSheet::action() const
{
    PassagePickerActionInput input;
    input.step = m_step;
    input.selection = m_selection;
    input.rangeLabel = rangeLabel();
    input.primaryLabel = m_config.primaryLabel;
    if (m_quote) {
        input.quoted = true;
        // False while no quote is there yet as well as when the quote came back not ok.
        input.quoteOk = m_quote->quote() && m_quote->quote()->ok;
        if (m_quote->quote()) {
            input.quoteLabel = m_quote->quote()->label;
        }
    }
    // The lookup goes in as a callable, so passagePickerAction decides whether it is run.
    return passagePickerAction(input, [this] { return existingResult().has_value(); });
}

void PassagePickerSheet::tapPrimary()
{
    // A second tap during a save would start another one, and a tap after closing would close the
    // popup twice.
    if (m_saving || m_closed) {
        return;
    }
    const PassagePickerAction current = action();
    switch (current.kind) {
    case PassagePickerActionKind::cancel:
        closeWithNothing();
        return;
    case PassagePickerActionKind::openExisting:
        // Set before closing, so that further taps and a late saveEnded find the sheet already
        // finished.
        m_closed = true;
        closePopup(this, existingResult().value_or(QVariant()));
        return;
    case PassagePickerActionKind::save:
        break;
    case PassagePickerActionKind::none:
        return;
    }
    // These checks guard the dereferences below and the call of onSave. A tap that fails them does
    // nothing.
    if (!m_bookId || !m_chapter || m_selection.isEmpty() || !m_config.onSave) {
        return;
    }
    m_saving = true;
    refreshChrome();
    // The coroutine receives its own copy of the callback and of the range, so the save can run to
    // its end even if the sheet is destroyed meanwhile.
    fireAndForget(passagePickerRunSave(QPointer<PassagePickerSheet>(this), m_config.onSave, *m_bookId, m_bookName.value_or(QString()),
                      *m_chapter, *m_selection.first, *m_selection.last),
        QStringLiteral("[PassagePicker] save"));
}

void PassagePickerSheet::saveEnded(std::optional<std::optional<QVariant>> result)
{
    // The close button may have ended the sheet while the save ran, and it must not be closed
    // again.
    if (m_closed) {
        return;
    }
    if (!result) {
        // The save failed: the sheet stays, the button comes back, the user can try again.
        m_saving = false;
        refreshChrome();
        fireAndForget(SnackHost::show(this, SnackSpec{QStringLiteral("Couldn't save this passage — try again.")}),
            QStringLiteral("[PassagePicker] snack"));
        return;
    }
    m_closed = true;
    // A save that finished without a result closes the sheet with an invalid QVariant.
    closePopup(this, result->value_or(QVariant()));
}

void PassagePickerSheet::closeWithNothing()
{
    m_closed = true;
    closePopup(this);
}

void PassagePickerSheet::rebuildBody()
{
    // The old body is hidden at once but deleted later, because a rebuild often starts from a tap
    // inside it: a book cell calls pickBook, which calls this. Deleting it directly would destroy
    // a widget whose event handler is still running.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    QWidget *body = nullptr;
    switch (m_step) {
    case PassagePickerStep::book:
        if (m_bibleState == LoadState::loading) {
            // The source is asked again besides checking m_bibleState, so getBibleIndex is reached
            // only while the translation is reported as loaded.
            body = pickerProgress(16, m_bodyHost);
        } else if (m_bibleState == LoadState::failed || !text().isBibleLoaded(m_config.translationId)) {
            body = new QWidget(m_bodyHost);
            auto *column = new QVBoxLayout(body);
            QLabel *line = pickerLabel(
                QStringLiteral("Could not load the books of this translation."), 13, QFont::Normal, AppColors::textMuted(), body);
            line->setAlignment(Qt::AlignCenter);
            column->addWidget(line, 1);
        } else {
            body = new NewNotePickerBookList(
                text().getBibleIndex(m_config.translationId), [this](const BibleBookMeta &book) { pickBook(book); }, m_bodyHost,
                m_config.deps.ticker);
        }
        break;
    case PassagePickerStep::chapter:
        body = new NewNotePickerChapterGrid(
            m_chapterCount.value_or(0), m_chapter, [this](int chapter) { pickChapter(chapter); }, m_bodyHost, m_config.deps.ticker);
        break;
    case PassagePickerStep::verses:
        if (m_versesState == LoadState::loading) {
            body = pickerProgress(16, m_bodyHost);
        } else if (m_versesState == LoadState::failed) {
            body = new QWidget(m_bodyHost);
            auto *column = new QVBoxLayout(body);
            QLabel *line = pickerLabel(QStringLiteral("Could not load chapter data."), 13, QFont::Normal, AppColors::textMuted(), body);
            // verseStepMessage finds the line by this name. The book step's failure line has no
            // such name and is therefore not mistaken for it.
            line->setObjectName(QStringLiteral("verseStepMessage"));
            line->setAlignment(Qt::AlignCenter);
            column->addWidget(line, 1);
        } else {
            body = new QWidget(m_bodyHost);
            auto *column = new QVBoxLayout(body);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            auto *grid = new NewNotePickerVerseGrid(
                int(m_verses.size()), [this](int verse) { tapVerse(verse); }, body, m_config.deps.ticker);
            // Grid and preview divide the height left by the other rows 11 to 9: of 400 px they
            // get 220 and 180. Both ignore their own height hints, or their contents would upset
            // the shares.
            column->addWidget(grid, 11);
            column->addSpacing(12);
            column->addWidget(new NewNotePickerVersePreview(m_verses, body), 9);
            if (m_quote) {
                column->addSpacing(8);
                // The line is rebuilt with the body, while the controller belongs to the sheet and
                // keeps its quote across rebuilds.
                column->addWidget(new PassageQuoteLine(m_quote, body, m_config.deps.ticker));
            }
            if (m_config.topics) {
                PassagePickerTopicsRow::OpenPicker open = m_config.deps.openTopics;
                if (!open) {
                    open = openTopicSelectionPicker;
                }
                column->addSpacing(12);
                column->addWidget(new PassagePickerTopicsRow(m_config.topics, std::move(open), body));
            }
        }
        break;
    }
    m_bodyHost->layout()->addWidget(body);
    // Has to be set before refreshSelectionViews, which finds the new grid and preview through
    // m_body. Freshly built views know no selection and get the current one there.
    m_body = body;
    refreshSelectionViews();
}

void PassagePickerSheet::refreshSelectionViews()
{
    if (NewNotePickerVerseGrid *grid = verseGrid()) {
        grid->setSelection(m_selection);
    }
    if (NewNotePickerVersePreview *preview = versePreview()) {
        preview->setSelection(m_selection);
    }
}

// Header and button do not watch the sheet's state, so this has to be called after a change of
// step, selection, quote or m_saving.
void PassagePickerSheet::refreshChrome()
{
    m_header->set(m_step, formatPassageRangeLabel(m_bookName, m_chapter, m_selection.first, m_selection.last));
    const PassagePickerAction current = action();
    m_primary->set(current.label, current.active, m_saving, [this] { tapPrimary(); });
}

void PassagePickerSheet::resizeEvent(QResizeEvent *)
{
    // Keeps 20 px at the sides and 16 below: in a sheet 400 wide the button is 360 wide. The max
    // stops the width from going negative in a sheet narrower than 40.
    m_primary->setGeometry(
        20, height() - 16 - NewNotePickerPrimaryButton::kHeight, std::max(0, width() - 40), NewNotePickerPrimaryButton::kHeight);
    m_primary->raise();
}

NewNotePickerBookList *PassagePickerSheet::bookList() const
{
    // The book list is the body itself, so a cast is enough, and it gives null on the other steps.
    // The verse step's views sit inside a plain container and have to be searched for.
    return qobject_cast<NewNotePickerBookList *>(m_body.data());
}

NewNotePickerChapterGrid *PassagePickerSheet::chapterGrid() const
{
    return qobject_cast<NewNotePickerChapterGrid *>(m_body.data());
}

NewNotePickerVerseGrid *PassagePickerSheet::verseGrid() const
{
    return m_body ? m_body->findChild<NewNotePickerVerseGrid *>() : nullptr;
}

NewNotePickerVersePreview *PassagePickerSheet::versePreview() const
{
    return m_body ? m_body->findChild<NewNotePickerVersePreview *>() : nullptr;
}

PassageQuoteLine *PassagePickerSheet::quoteLine() const
{
    return m_body ? m_body->findChild<PassageQuoteLine *>() : nullptr;
}

PassagePickerTopicsRow *PassagePickerSheet::topicsRow() const
{
    return m_body ? m_body->findChild<PassagePickerTopicsRow *>() : nullptr;
}

QString PassagePickerSheet::verseStepMessage() const
{
    const QLabel *line = m_body ? m_body->findChild<QLabel *>(QStringLiteral("verseStepMessage")) : nullptr;
    return line ? line->text() : QString();
}

SheetRoute *openPassagePickerSheet(QWidget *context, PassagePickerSheetConfig config)
{
    SheetShape shape;
    shape.heightFraction = kPassagePickerHeightFraction;
    shape.radius = kPassagePickerRadius;
    shape.fill = AppColors::background();
    return SheetHost::open(context, new PassagePickerSheet(std::move(config)), SheetHost::defaultOptions(), shape);
}

// --- the picker of a new study ---------------------------------------------------------

namespace {

Task<std::optional<QString>> newNotePickerSave(QPointer<BibleStudyStore> store, std::shared_ptr<PassagePickerTopics> topics,
    std::function<Task<>(QString)> prepareNext, QString bookId, int chapter, int first, int last)
{
    // The store is held by a guarded pointer because it may be gone by the time the user saves.
    // The save then ends without an id.
    if (!store) {
        co_return std::nullopt;
    }
    auto ensuring = store->ensurePassageForRange(bookId, chapter, first, last, QStringLiteral("kjv"));
    const std::optional<QString> id = co_await ensuring;
    // Without an id there is nothing to assign topics to. Returning nothing counts as a finished
    // save, so the sheet closes empty rather than offering another try.
    if (!id) {
        co_return std::nullopt;
    }
    auto applying = applyPickedTopics(id, topics);
    co_await applying;
    // Awaited before the id is returned, so the sheet stays open and busy until it is done. An
    // exception here reaches passagePickerRunSave and leaves the sheet open like any failed save,
    // although the passage is already stored.
    if (prepareNext) {
        auto preparing = prepareNext(*id);
        co_await preparing;
    }
    co_return id;
}

} // namespace

Task<std::optional<QString>> showNewNotePassagePicker(QWidget *context, BibleStudyStore *store, NewNotePassagePickerOptions options)
{
    if (!store) {
        co_return std::nullopt;
    }
    // Shared by the sheet, the save and the code after the sheet has closed, so the picked topics
    // outlive the sheet.
    std::shared_ptr<PassagePickerTopics> topics = options.withTopics ? std::make_shared<PassagePickerTopics>(*store) : nullptr;
    QPointer<BibleStudyStore> guarded(store);
    PassagePickerOptions<QString> picker;
    picker.primaryLabel = options.primaryLabel;
    picker.topics = topics;
    picker.translationId = QStringLiteral("kjv");
    picker.deps = options.deps;
    picker.resolveExisting = [guarded](QString bookId, int chapter, int first, int last) -> std::optional<QString> {
        return guarded ? guarded->passageIdForRange(bookId, chapter, first, last) : std::nullopt;
    };
    std::function<Task<>(QString)> prepareNext = options.prepareNext;
    PassagePickerSave<QString> save = [guarded, topics, prepareNext](QString bookId, QString, int chapter, int first, int last) {
        return newNotePickerSave(guarded, topics, prepareNext, bookId, chapter, first, last);
    };
    auto showing = showPassagePickerSheet<QString>(context, std::move(save), std::move(picker));
    const std::optional<QString> id = co_await showing;
    // A stored passage chosen for editing never ran the save: its topics are assigned here.
    if (id && topics) {
        auto applying = applyPickedTopics(id, topics);
        co_await applying;
    }
    co_return id;
}
