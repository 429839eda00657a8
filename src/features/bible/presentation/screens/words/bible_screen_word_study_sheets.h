#pragma once

#include "features/bible/application/word_study/verse_text_word_selection.h"
#include "features/bible/domain/word_study/word_study_surface.h"
#include "features/bible/presentation/widgets/word_study/word_study_sheet.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/persistent_sheet.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

class BibleScreenState;
class BibleTelemetry;
class ReaderScrollView;
class TickerProvider;
class TranslationStore;
class Scheduler;

// The reader's word selection as the word-study sync reads it: the selected words in the
// order they were selected, the cut of each shown verse, the prefetched numbers, and the
// few things the sync does to the selection. The reader's word tokens provide it.
class ReaderWordSelection
{
public:
    virtual ~ReaderWordSelection() = default;

    virtual QList<SelectedWord> selectedWords() const = 0;
    virtual const VerseTokenScope *verseScope(const QString &verseId) const = 0;
    // The number the chapter's prefetched alignment gives the word; none before it arrived.
    virtual std::optional<QString> strongForWord(const SelectedWord &word) const = 0;
    virtual bool latinWordHasData(const QString &) const { return false; }
    // Empties the selection.
    virtual void clearSelection() = 0;
    // The scroll offset that brings a mounted word's top to the viewport's top, or none
    // when the word is not laid out.
    virtual std::optional<double> wordRevealOffset(const QString &) const { return std::nullopt; }
    virtual int selectionHandleTouches() const { return 0; }
    virtual std::optional<QString> activeWordInteractionId() const { return std::nullopt; }
    // The handles are placed again after every sync.
    virtual void placeHandlesAgain() { }
};

// Stand-in: the reader's selection over its verse texts until its word tokens land.
class VerseTextReaderSelection final : public ReaderWordSelection
{
public:
    explicit VerseTextReaderSelection(VerseTextWordSelection &words)
        : m_words(words)
    { }

    QList<SelectedWord> selectedWords() const override { return m_words.selectedWords(); }
    const VerseTokenScope *verseScope(const QString &verseId) const override { return m_words.verseScope(verseId); }
    std::optional<QString> strongForWord(const SelectedWord &word) const override { return m_words.strongForWord(word); }
    void clearSelection() override { m_words.clear(); }

private:
    VerseTextWordSelection &m_words;
};

struct WordStudySheetsDeps
{
    // Default: WordStudyService::instance().
    WordStudyService *service = nullptr;
    std::function<QStringList()> preferredSourceIds;
    BibleTelemetry *telemetry = nullptr;
    TranslationStore *translations = nullptr;
    std::function<QString(const QString &bookId, const QString &translationId)> bookName;
    // The sheets' outside actions; see WordStudySheetHooks.
    WordStudySheetHooks hooks;
    // The verse sources view for a verse, and its closing.
    std::function<void(const QString &bookId, int chapter, const QString &translationId, int verse)> openVerseSources;
    std::function<void()> closeVerseSources;
    // From word study to the verse's sources; the word is offered back when captured.
    std::function<void(const SelectedWord &selection, bool captureSourceWord)> switchToSources;
    // The word actions' sheet content for a word or phrase (the range sheet with a range);
    // `close` resets word study and closes the sheet.
    std::function<QWidget *(const SelectedWord &selection, bool allowToggleBack, bool showToggle, const std::optional<StudyRange> &range,
        std::function<void()> close)>
        wordActions;
    // The same for the desktop inspector, where a range shares instead of opening the range sheet.
    std::function<QWidget *(const SelectedWord &selection, bool allowToggleBack, bool showToggle, const std::optional<StudyRange> &range,
        std::function<void()> close)>
        desktopWordActions;
    // The reader's verse list, which the word is scrolled into view in.
    std::function<ReaderScrollView *()> list;
    TickerProvider *ticker = nullptr;
    Scheduler *scheduler = nullptr;
    // The desktop inspector, when the reader has one: on a wide window word study and the
    // word actions open there instead of in bottom sheets.
    std::function<bool()> usePanel;
    std::function<void(QWidget *body, const QString &sheetKey)> showInPanel;
    // Closes the panel while it shows word study.
    std::function<void()> clearPanel;
    std::function<bool()> panelShowsWordStudy;
};

// Which word-study surface the reader shows for its word selection: the word study of
// one lexical word, the word actions of a word without lexical data or of a phrase, the
// range sheet for words of several verses, or the verse sources for a whole verse; the
// lookup behind it, the alignment group the verse text highlights, and scrolling the word
// into view. Sheets are persistent bottom sheets over the reader; the desktop inspector
// takes their place once it exists.
class BibleScreenWordStudySheets : public QObject
{
    Q_OBJECT

public:
    BibleScreenWordStudySheets(QWidget &host, WordStudySheetsDeps deps, QObject *parent = nullptr);
    ~BibleScreenWordStudySheets() override;

    void setSelection(ReaderWordSelection *selection) { m_selection = selection; }
    // Replaces dependencies after construction (tests hand in their own services).
    void configure(const std::function<void(WordStudySheetsDeps &)> &adjust) { adjust(m_deps); }
    ReaderWordSelection *selection() const { return m_selection; }

    // After every change of the word selection.
    void syncWordStudySheetForSelection();

    bool isWordStudySurfaceOpen() const;
    // The word the open word study shows, while a word study (not the word actions) is the
    // open surface. It follows the reader's translation by itself.
    std::optional<SelectedWord> studiedWord() const;
    // The reader selected the studied word again in the text rebuilt under the study's
    // translation: its alignment group comes from the study's own lookup.
    void studiedWordReselected();
    // Whether the desktop inspector shows word study instead of sheets.
    bool useInspectorPanel() const { return m_deps.usePanel && m_deps.usePanel(); }
    void closeWordStudySheet();
    // Empties the selection and the alignment group.
    void resetWordStudyState();

    WordLookup lookupWordStudy(const SelectedWord &selection);
    bool isLexicalSelection(const SelectedWord &word) const;

    void applyWordStudyAlignment(const WordStudyResult &result, const SelectedWord &selection);
    void setActiveAlignmentGroup(const QString &verseId, const QSet<QString> &wordIds);
    void clearActiveAlignmentGroup();
    bool isWordInActiveAlignmentGroup(const QString &wordId) const { return m_alignmentWordIds.contains(wordId); }
    const std::optional<QString> &activeAlignmentVerseId() const { return m_alignmentVerseId; }
    const QSet<QString> &activeAlignmentWordIds() const { return m_alignmentWordIds; }

    // Brings the word to `alignment` of the list's height from its top, now and twice more
    // while a sheet rises or the column reflows; `landed` runs after each scroll that ends
    // where it was going.
    void scrollSelectedWordIntoView(
        const QString &wordId, double alignment = 0.04, bool allowDuringHandleTouch = false, std::function<void()> landed = {});

    PersistentSheetController *sheet() const { return m_sheet; }
    const std::optional<QString> &sheetKey() const { return m_sheetKey; }
    const WordStudySurfaceDecision &lastDecision() const { return m_lastDecision; }

Q_SIGNALS:
    // The alignment group changed: the verse text repaints its highlight.
    void alignmentGroupChanged();

private:
    PersistentSheetController *showWordStudySheet(const SelectedWord &selection);
    QWidget *wordStudyContent(const SelectedWord &selection, WordStudySurfaceMode mode);
    QWidget *wordActionsContent(const SelectedWord &selection, bool allowToggleBack, bool showToggle,
        const std::optional<StudyRange> &range, WordStudySurfaceMode mode);
    PersistentSheetController *showWordActionsSheet(
        const SelectedWord &selection, bool allowToggleBack, bool showToggle, const std::optional<StudyRange> &range);
    void watchClosing(PersistentSheetController *sheet);
    void scrollStep(const QString &wordId, double alignment, bool allowDuringHandleTouch, const std::function<void()> &landed);
    LexicalLookups lexicalLookups() const;
    VerseScopeLookup scopeLookup() const;

    QWidget &m_host;
    WordStudySheetsDeps m_deps;
    ReaderWordSelection *m_selection = nullptr;
    QPointer<PersistentSheetController> m_sheet;
    std::optional<QString> m_sheetKey;
    // The live word study in the sheet or the panel; none while another surface shows.
    QPointer<LiveWordStudySheet> m_study;
    std::optional<QString> m_alignmentVerseId;
    QSet<QString> m_alignmentWordIds;
    WordStudySurfaceDecision m_lastDecision;
};
