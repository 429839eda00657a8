// Where the reader's later concerns attach: translation switching, the landing flash and
// the coachmark, reader tabs, top-verse tracking, the continuous window, audio follow,
// press feedback, word study and its inspector. Each answers here what a reader without
// that concern answers, so the spine reads as it will with all of them in place.

#include "features/bible/presentation/screens/bible_screen_state.h"

#include "constants/bible_translations.h"
#include "features/bible/application/mark_placement.h"
#include "features/bible/application/translation_store.h"
#include "features/bible/presentation/bible_passage_copy.h"
#include "features/bible/presentation/bible_passage_share.h"
#include "features/bible/presentation/screens/bible_screen_verse_marks.h"
#include "features/bible/presentation/screens/bible_screen_word_study.h"
#include "features/bible/presentation/widgets/verse_mark_picker.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/shell_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct VerseSheetActions
{
    std::function<void(QWidget *sheet)> mark;
    std::function<void(QWidget *sheet)> copy;
    std::function<void(QWidget *sheet)> share;
};

// Stands in for the verse sources sheet until word study brings it: the verse it is for,
// with the verse sheet's "Mark", "Copy" and "Share".
QWidget *sourcesSheetContent(const QString &bookName, int chapter, int verse, const VerseSheetActions &actions, QWidget *headerActions)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 24);
    // The reference row: the verse, then its listen and bookmark buttons at the end.
    auto *header = new QWidget(content);
    header->setObjectName(QStringLiteral("VerseSheetReferenceRow"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("%1 %2:%3").arg(bookName).arg(chapter).arg(verse), header);
    QFont font = fontPx(17);
    font.setWeight(QFont::Bold);
    title->setFont(font);
    headerRow->addWidget(title, 1);
    if (headerActions) {
        headerActions->setParent(header);
        headerRow->addWidget(headerActions);
    }
    column->addWidget(header);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    const auto addAction = [content, row](const QString &label, const std::function<void(QWidget *)> &action) {
        auto *button = new QPushButton(label, content);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(fontPx(14));
        QObject::connect(button, &QPushButton::clicked, content, [content, action] {
            if (action) {
                action(content);
            }
        });
        row->addWidget(button);
    };
    addAction(QStringLiteral("Mark"), actions.mark);
    addAction(QStringLiteral("Copy"), actions.copy);
    addAction(QStringLiteral("Share"), actions.share);
    row->addStretch(1);
    column->addSpacing(12);
    column->addLayout(row);
    return content;
}

QCoro::Task<> awaitSourcesSheet(
    QPointer<BibleScreenState> state, SheetRoute *sheet, quint64 generation, std::function<void(quint64)> closed)
{
    co_await awaitPopup<int>(sheet);
    if (state && state->mounted()) {
        closed(generation);
    }
}

} // namespace

void BibleScreenState::clearWordInteractionsAndSelections()
{
    m_wordStudy->clearWordInteractionsAndSelections();
}

bool BibleScreenState::hasActiveWordSelection() const
{
    return m_wordStudy && m_wordStudy->selection().hasActiveWordSelection();
}

void BibleScreenState::recordChapterVerseCount(const QString &bookId, int chapter, int count)
{
    m_marks->recordChapterVerseCount(bookId, chapter, count);
}

void BibleScreenState::prefetchWindowWordStudyData(int chapter, const QString &bookId, const QString &translationId)
{
    // The loaded chapter, then the chapters the continuous window holds above and below.
    QList<PrefetchChapter> window;
    if (m_chapterFuture && m_chapterFuture->isReady() && m_chapterFuture->state()->value) {
        window.append(PrefetchChapter{bookId, chapter, *m_chapterFuture->state()->value});
    }
    for (const QList<ContinuousSegment> *segments : {&m_continuousAbove, &m_continuousBelow}) {
        for (const ContinuousSegment &segment : *segments) {
            window.append(PrefetchChapter{segment.place.book.id, segment.place.chapter, segment.verses});
        }
    }
    if (!window.isEmpty()) {
        m_wordStudy->prefetch().prefetchWindow(translationId, window);
    }
}

void BibleScreenState::ensureSourcesSelectionAnchored(int, const QString &)
{ }

void BibleScreenState::syncDesktopInspectorWithLayout()
{ }

bool BibleScreenState::useInspectorPanel() const
{
    return useDesktopShell(&m_screen);
}

bool BibleScreenState::isPinchInProgress() const
{
    return ReaderPinchSignal::instance().multiTouchActive();
}

void BibleScreenState::openVerseSourcesSheet(
    const QString &bookId, int chapter, const QString &translationId, int verse, const std::optional<QString> &)
{
    if (m_sourcesSheetOpen) {
        return;
    }
    QString bookName = bookId;
    if (m_contentPlace && m_contentPlace->book.id == bookId) {
        bookName = m_contentPlace->book.name;
    }
    VerseSheetActions actions;
    QPointer<BibleScreenState> self(this);
    actions.mark = [self, bookId, bookName, chapter, translationId, verse](QWidget *sheet) {
        closePopup(sheet);
        if (self) {
            self->openVerseMarkPicker(bookId, bookName, chapter, translationId, verse);
        }
    };
    actions.copy = [self, bookId, bookName, chapter, translationId, verse](QWidget *sheet) {
        closePopup(sheet);
        if (self) {
            fireAndForget(
                copyBiblePassage(QPointer<QWidget>(&self->m_screen), *self->m_deps.text, bookName, bookId, chapter, translationId, verse),
                QStringLiteral("BibleScreen"));
        }
    };
    actions.share = [self, bookId, bookName, chapter, translationId, verse](QWidget *sheet) {
        closePopup(sheet);
        if (self) {
            self->shareVerse(bookId, bookName, chapter, translationId, verse);
        }
    };
    m_marks->selectMarkCoveringVerse(bookId, chapter, std::nullopt, verse);
    QWidget *content
        = sourcesSheetContent(bookName, chapter, verse, actions, verseSheetHeaderActions(bookId, chapter, translationId, verse));
    SheetRoute *sheet = SheetHost::open(&m_screen, content, SheetHost::defaultOptions());
    if (!sheet) {
        return;
    }
    m_sourcesSheet = content;
    m_sourcesSheetOpen = true;
    const quint64 generation = ++m_sourcesSheetGeneration;
    markNeedsBuild();
    fireAndForget(
        awaitSourcesSheet(QPointer<BibleScreenState>(this), sheet, generation, [this](quint64 closed) { sourcesSheetClosed(closed); }),
        QStringLiteral("BibleScreen"));
}

void BibleScreenState::sourcesSheetClosed(quint64 generation)
{
    if (generation != m_sourcesSheetGeneration) {
        return;
    }
    updateState([this] { m_sourcesSheetOpen = false; });
}

void BibleScreenState::openVerseMarkPicker(
    const QString &bookId, const QString &bookName, int chapter, const QString &translationId, int verse)
{
    VerseMarkPickerInputs inputs;
    inputs.bookId = bookId;
    inputs.bookName = bookName;
    inputs.chapter = chapter;
    inputs.firstVerse = verse;
    inputs.translationId = translationId;
    const std::optional<QString> selected = m_marks->selectedMarkId();
    std::optional<Markup> selectedMark;
    if (selected) {
        selectedMark = Markup();
        selectedMark->id = *selected;
    }
    inputs.mark = m_marks->markToEditForVerse(bookId, chapter, selectedMark, verse);
    if (inputs.mark && !(inputs.mark->selection && includesVerse(*inputs.mark->selection, verse))) {
        inputs.mark = m_marks->markToEditForVerse(bookId, chapter, std::nullopt, verse);
    }
    SheetHost::open(&m_screen, new VerseMarkPicker(inputs), SheetHost::defaultOptions());
}

void BibleScreenState::shareVerse(const QString &bookId, const QString &bookName, int chapter, const QString &translationId, int verse)
{
    fireAndForget(openVerseShareComposer(
                      QPointer<QWidget>(&m_screen), *m_deps.text, *m_deps.headings, bookName, bookId, chapter, translationId, verse),
        QStringLiteral("BibleScreen"));
}
