#pragma once

#include "features/bible/application/interactive_verse_plan.h"
#include "features/bible/application/verse_line_plan.h"
#include "features/bible/application/word_selection_model.h"
#include "features/bible/application/word_study_prefetch.h"
#include "features/bible/application/word_token_gestures.h"
#include "features/bible/presentation/widgets/word_token_registry.h"

#include <QStringList>

#include <functional>
#include <optional>

class BibleScreenState;

// The reader's words: the selection and the verses it is chosen from, where the tokens
// are on screen, which words have lexical data, and what a tap or long press on a word
// does. The screen state owns one; every verse build plans its tokens through it.
class BibleScreenWordStudy final : public WordSelectionHost, public WordGestureHost
{
public:
    static constexpr int kPressFeedbackMs = 110;

    explicit BibleScreenWordStudy(BibleScreenState &state);
    ~BibleScreenWordStudy() override;

    WordSelectionModel &selection() { return m_selection; }
    const WordSelectionModel &selection() const { return m_selection; }
    WordStudyPrefetch &prefetch() { return *m_prefetch; }
    WordTokenRegistry &registry() { return m_registry; }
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
    const std::optional<QString> &activeWordId() const { return m_activeWordId; }
    bool activeIsLongPress() const { return m_activeIsLongPress; }
    // A new chapter or translation on screen: no scopes, keys or selection remain.
    void clearWordInteractionsAndSelections();

    // What the word-study sheet was asked to do while it is not there to do it.
    const QStringList &recordedSheetCalls() const { return m_sheetCalls; }

    // WordSelectionHost.
    void updateState(const std::function<void()> &change) override;
    void syncDrawerSelectionHoldWithWordSelection() override;
    void syncWordStudySheetForSelection() override;
    void scrollSelectedWordIntoView(const QString &wordId) override;
    void kickSelectionHandlesResolve() override;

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
    BibleScreenState &m_state;
    WordTokenRegistry m_registry;
    WordSelectionModel m_selection;
    std::unique_ptr<WordStudyPrefetch> m_prefetch;
    std::optional<QString> m_activeWordId;
    bool m_activeIsLongPress = false;
    quint64 m_feedbackTimer = 0;
    QList<std::function<void()>> m_feedbackQueue;
    QStringList m_sheetCalls;
    int m_revision = 0;
};
