#pragma once

#include "features/bible/application/reading_surface/verse_line_plan.h"
#include "features/bible/domain/word_study/word_study_selection.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// A verse as it was last built on screen: its place and its tokens. Only built verses take
// part in a selection.
struct VisibleVerseSelectionScope
{
    QString verseId;
    QString translationId;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    QList<VerseInteractiveToken> tokens;
};

// Where the words of built verses are on screen. The reader answers from the flow views
// the tokens are items of; tests answer from a table.
class WordTokenViewport
{
public:
    virtual ~WordTokenViewport() = default;
    // The global rectangle of token `tokenIndex` of the verse, or none when the token has
    // no registered view, or its view is gone, unmounted or not laid out.
    virtual std::optional<QRectF> wordTokenGlobalRect(const QString &verseId, int tokenIndex) const = 0;
    // The global rectangles of the verse's tokens 0 … count − 1 at once (none for a token
    // without a view): a reader finds the verse's view and its place on screen once for
    // all of them. By default each token is asked on its own.
    virtual QList<std::optional<QRectF>> wordTokenGlobalRects(const QString &verseId, int count) const;
    // The global rectangle of the start (else end) selection handle, when it shows.
    virtual std::optional<QRectF> selectionHandleGlobalRect(bool start) const = 0;
};

// What a selection change asks of the screen around it.
class WordSelectionHost
{
public:
    virtual ~WordSelectionHost() = default;
    // Applies `change` now, or after the frame when a frame is being built.
    virtual void updateState(const std::function<void()> &change) = 0;
    virtual void syncDrawerSelectionHoldWithWordSelection() = 0;
    virtual void syncWordStudySheetForSelection() = 0;
    virtual void scrollSelectedWordIntoView(const QString &wordId) = 0;
    // Asks the selection handles to find their words again.
    virtual void kickSelectionHandlesResolve() = 0;
};

// The reader's word selection: the selected words in reading order, the verses built on
// screen they are chosen from, and the operations that replace the selection whole, step
// an end by one word or drag an end to the word nearest a point.
class WordSelectionModel
{
public:
    static constexpr double kWordHitMargin = 6.0;
    static constexpr double kHandleHitMargin = 10.0;

    WordSelectionModel(WordSelectionHost &host, const WordTokenViewport &viewport);

    // Scopes: a built verse replaces its entry (keeping its place in the order); a verse
    // without tokens loses it.
    void setVerseScope(VisibleVerseSelectionScope scope);
    void removeVerseScope(const QString &verseId);
    const VisibleVerseSelectionScope *verseScope(const QString &verseId) const;
    const QStringList &scopeOrder() const { return m_scopeOrder; }
    void clearScopes();
    // Drops the scopes of verses no longer built (`built` answers false), except those of
    // verses holding selected words, which the selection's ends still step through. A long
    // continuous read thus keeps the scopes of the verses around the reading position.
    void keepBuiltVerseScopes(const std::function<bool(const QString &verseId)> &built);
    // Empties the selection without any sync (the interaction state's clears).
    void clearSelections();

    // Queries.
    bool hasActiveWordSelection() const { return !m_selections.isEmpty(); }
    bool isWordSelected(const QString &wordId) const { return m_selectionIndex.contains(wordId); }
    const QList<WordStudySelection> &wordSelections() const { return m_selections; }
    const std::optional<QString> &selectedVerseId() const { return m_selectedVerseId; }
    std::optional<VerseSelectionBounds> currentSelectionBounds() const;
    QList<WordStudySelection> visibleWordSelectionsInOrder() const;
    static int selectionIndexForWord(const QList<WordStudySelection> &sorted, const WordStudySelection &word);
    bool isVerseWithinSelectionBounds(const QString &verseId) const;
    std::optional<SelectedTokenRange> selectedTokenRangeForVerse(const QString &verseId, const QList<VerseInteractiveToken> &tokens) const;
    bool canExpandSelectionBoundary(bool start) const;
    bool canContractSelectionBoundary(bool start) const;
    std::optional<QString> firstWordInteractionIdInVerse(const QString &verseId) const;
    std::optional<WordStudySelection> findNearestWordSelectionFromGlobalPosition(double x, double y) const;
    bool isGlobalPositionWithinActiveWordSelection(QPointF position) const;
    static WordStudySelection buildWordSelection(const QString &bookId, int chapter, const VerseInteractiveToken &token, int tokenIndex,
        const QString &translationId, int verse, const QString &wordId);

    // Changes; those with a result answer whether the selection changed.
    void setSingleWordSelection(const WordStudySelection &selection, const QString &verseId, const QString &wordId);
    void replaceAllWordSelections(QList<WordStudySelection> selections);
    void selectAllWordsInVerse(const QString &bookId, int chapter, const QString &translationId, int verse, const QString &verseId);
    bool setSelectionBounds(const WordStudySelection &boundary, const QString &keepInViewId, const WordStudySelection &other);
    bool adjustSelectionFromHandle(bool expand, bool start);
    bool setSelectionBoundaryFromGlobalPosition(bool start, double x, double y);

private:
    // The visible words in order and where the selection's first and last words stand
    // among them (-1 for one that does not); none without a selection or a visible word.
    struct SelectionSpan
    {
        QList<WordStudySelection> words;
        int first = -1;
        int last = -1;
    };
    std::optional<SelectionSpan> selectionSpan() const;
    void assignSelections(QList<WordStudySelection> selections, std::optional<QString> verseId);

    WordSelectionHost &m_host;
    const WordTokenViewport &m_viewport;
    QStringList m_scopeOrder;
    QHash<QString, VisibleVerseSelectionScope> m_scopes;
    QList<WordStudySelection> m_selections;
    QHash<QString, int> m_selectionIndex;
    std::optional<QString> m_selectedVerseId;
};
