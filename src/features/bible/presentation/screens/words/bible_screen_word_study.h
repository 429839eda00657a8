#pragma once

#include "features/bible/application/reading_surface/interactive_verse_plan.h"
#include "features/bible/application/reading_surface/verse_line_plan.h"
#include "features/bible/application/word_study/selection_handle_rects.h"
#include "features/bible/application/word_study/word_interaction_state.h"
#include "features/bible/application/word_study/word_selection_model.h"
#include "features/bible/application/word_study/word_study_prefetch.h"
#include "features/bible/application/word_study/word_token_gestures.h"
#include "features/bible/presentation/widgets/reading_surface/selection_handles.h"
#include "features/bible/presentation/widgets/word_study/word_press_looks.h"
#include "features/bible/presentation/widgets/word_study/word_token_registry.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/scroll_position_hold.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class BibleScreenWordsHost;

// The reader's words: the selection and the verses it is chosen from, where the tokens
// are on screen, which words have lexical data, and what a tap or long press on a word
// does; the interaction state and its holds, and the two selection handles over the verse
// list. The screen state owns one; every verse build plans its tokens through it.
class BibleScreenWordStudy final : public WordSelectionHost,
                                   public WordGestureHost,
                                   public WordInteractionHost,
                                   public SelectionHandleRectsHost
{
public:
    static constexpr int kPressFeedbackMs = 110;

    explicit BibleScreenWordStudy(BibleScreenWordsHost &reader);
    ~BibleScreenWordStudy() override;

    WordSelectionModel &selection() { return m_selection; }
    const WordSelectionModel &selection() const { return m_selection; }
    WordStudyPrefetch &prefetch() { return *m_prefetch; }
    WordTokenRegistry &registry() { return m_registry; }
    // Forgets the registered flows and selection scopes of verses whose rows are gone.
    void forgetReleasedVerses();
    // Changes with every change of the words' state, so the rows can be built again.
    int revision() const { return m_revision; }

    // Plans one verse's tokens for this build and registers its scope.
    InteractiveVersePlan planVerse(const QString &translationId, const QString &bookId, int chapter, int verse, const QString &text,
        std::optional<int> inlineNumber, bool pilcrow, const QMap<int, VerseMarkDecoration> &marks);
    bool tokenHasLexicalData(
        const QString &translationId, const QString &bookId, int chapter, int verse, const VerseInteractiveToken &token) const;
    // How one verse's own flow breaks into lines: prose, or poetry from the chapter's line
    // data, falling back to an indented poem in the poetic books when that data is
    // incomplete. A verse with an inline number is prose.
    VerseLineStarts verseLines(
        const QString &translationId, const QString &bookId, int chapter, int verse, const QString &text, bool inlineNumber) const;
    // The verse's quoted speech and small capitals, set in the verse's own type.
    QList<QuotationSpan> quotedWords(const QString &translationId, const QString &bookId, int chapter, int verse) const;
    QList<SmallCapsRun> smallCapsRuns(const QString &translationId, const QString &bookId, int chapter, int verse) const;
    // The pilcrow opens the verse: the preference is on and a paragraph starts there.
    bool showsPilcrow(const QString &translationId, const QString &bookId, int chapter, int verse) const;
    // A tap on a verse's inline number: narration moves to the verse, else its sources open.
    void tapInlineNumber(const QString &translationId, const QString &bookId, int chapter, int verse);

    // The word pressed or long-pressed now.
    const std::optional<QString> &activeWordId() const { return m_interaction.activeWordId(); }
    bool activeIsLongPress() const { return m_interaction.activeIsLongPress(); }
    // The holds and the operations that end word study.
    WordInteractionState &interaction() { return m_interaction; }
    // What the rows' words show of the pressed word between builds.
    WordPressLooks *pressLooks() const { return m_pressLooks.get(); }
    const WordInteractionState &interaction() const { return m_interaction; }
    // A new chapter or translation on screen: no scopes, keys or selection remain; an open
    // word study stays only when asked to (the same chapter in another translation).
    void clearWordInteractionsAndSelections(WordInteractionState::OpenStudy study = WordInteractionState::OpenStudy::close);
    // The reader is going away: every hold is released.
    void dispose();

    // The selection handles: the layer over the list, the rectangles they stand on, and
    // asking them to find their words again after each of `delays` (milliseconds).
    void attachList(ReaderScrollView *list);
    SelectionHandlesLayer *handlesLayer() const { return m_handlesLayer; }
    SelectionHandleRects &handleRects() { return m_handleRects; }
    void kickSelectionHandlesResolve(const QList<int> &delays);

    // What the word-study sheet was asked to do while it is not there to do it.
    const QStringList &recordedSheetCalls() const { return m_sheetCalls; }

    // WordSelectionHost.
    void updateState(const std::function<void()> &change) override;
    void syncDrawerSelectionHoldWithWordSelection() override;
    void syncWordStudySheetForSelection() override;
    void scrollSelectedWordIntoView(const QString &wordId) override;
    void kickSelectionHandlesResolve() override;

    // WordInteractionHost.
    bool mounted() const override;
    void startTextSelection() override;
    void endTextSelection() override;
    bool holdVersesScroll() override;
    void releaseVersesScroll() override;
    void scrollSelectedWordIntoView(const QString &wordId, double alignment, bool allowDuringHandleTouch) override;
    void clearPressedVerse() override;
    void clearActiveAlignmentGroup() override;
    void closeWordStudySheet() override;
    void clearTokenKeys() override;
    void clearHandleRects() override;
    void wordInteractionChanged() override;

    // SelectionHandleRectsHost.
    bool layerLaidOut() const override;
    std::optional<QRectF> viewportRect() const override;
    std::optional<QRectF> tokenRect(const QString &wordId) const override;
    void afterFrame(std::function<void()> callback) override;
    void onNextFrame(std::function<void()> callback) override;
    void rebuildLayer() override;

    // WordGestureHost.
    bool isPinchMultiTouch() const override;
    void dropPressStateForPinch() override;
    bool lexiconUnderlinesPinned() const override;
    bool seekAudioToVerse(const QString &bookId, int chapter, const QString &translationId, int verse) override;
    void schedulePressFeedback(std::function<void()> callback) override;
    void cancelPressFeedback() override;
    void clearPressedVerseIfMatches(const QString &verseId) override;
    void setWordInteraction(const QString &wordId, bool longPress) override;
    void clearWordInteractionIfMatches(const QString &wordId) override;
    void beginDrawerSelectionHold() override;
    void setSingleWordSelection(const WordStudySelection &selection, const QString &verseId, const QString &wordId) override;
    void dismissWordSelection() override;
    std::optional<QString> firstMarkAtToken(const WordTokenGesture &gesture) override;
    void openVerseSourcesSheet(const WordTokenGesture &gesture, const std::optional<WordStudySelection> &sourceWord,
        const std::optional<QString> &initialMarkId) override;

private:
    bool rightToLeft() const;
    // The finger on the list's viewport went up (or the viewport went away): a long press
    // held until then ends.
    void pointerLifted();
    void placeHandlesLayer();
    std::optional<QRectF> handleGlobalRect(bool start) const;

    BibleScreenWordsHost &m_reader;
    WordTokenRegistry m_registry;
    WordSelectionModel m_selection;
    WordInteractionState m_interaction;
    SelectionHandleRects m_handleRects;
    std::unique_ptr<WordStudyPrefetch> m_prefetch;
    std::unique_ptr<WordPressLooks> m_pressLooks;
    QPointer<ReaderScrollView> m_list;
    QPointer<SelectionHandlesLayer> m_handlesLayer;
    QPointer<ScrollPositionHold> m_scrollHold;
    // The list reports a long press as over as soon as it fires; the word stays long-pressed
    // until the finger that holds it lifts.
    bool m_pointerDown = false;
    std::optional<QString> m_heldLongPress;
    QList<std::function<void()>> m_nextFrame;
    quint64 m_feedbackTimer = 0;
    QList<std::function<void()>> m_feedbackQueue;
    QStringList m_sheetCalls;
    int m_revision = 0;
};
