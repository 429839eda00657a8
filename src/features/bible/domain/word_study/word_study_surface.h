#pragma once

#include "features/bible/application/word_study/word_study_stop_list.h"
#include "features/bible/domain/passage_copy.h"
#include "services/word_study/word_study_models.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// Which word-study surface a word selection of the reader opens, and the small rules
// around it: the order of the selected words, the key of what a surface shows, the
// phrase made of several words and the words of a verse that belong to a studied word.
// All of it is plain values, so the reader's sync (and its tests) only apply a decision.

// One selected word as the sync reads it.
struct SelectedWord
{
    // The word interaction id: "<book>:<chapter>:<verse>|<token index>".
    QString id;
    QString translationId;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // The word as shown (for a merged selection, the phrase).
    QString word;
    // Earlier words of the verse with the same normalised form.
    int occurrence = 0;
    // Counts every token of the verse, words and the tokens between them.
    int tokenIndex = 0;

    bool operator==(const SelectedWord &) const = default;
};

// "<book>:<chapter>:<verse>".
QString verseInteractionId(const QString &bookId, int chapter, int verse);
// "<verse interaction id>|<token index>".
QString wordInteractionId(const QString &bookId, int chapter, int verse, int tokenIndex);

// The tokens of one shown verse, as the reader cut it.
struct VerseTokenScope
{
    struct Token
    {
        QString text;
        bool isWord = false;
        int occurrence = 0;
    };
    QList<Token> tokens;
};

// The verse scope by verse interaction id, or null when the verse is not shown.
using VerseScopeLookup = std::function<const VerseTokenScope *(const QString &verseId)>;

// Reading order: canonical book, chapter, verse, token. Words of unknown books sort
// after the known ones by id.
QList<SelectedWord> sortedInReadingOrder(QList<SelectedWord> selections);

// The word interaction id for one word; "multi|<first id>|<last id>" for several (sorted).
QString wordStudySheetKey(const QList<SelectedWord> &sorted);

// True for an empty list; else when every word lies in the first one's verse.
bool allSelectionsInSameVerse(const QList<SelectedWord> &sorted);
// True when the words run from the first word token of the first one's verse to its last.
bool selectionCoversWholeVerse(const QList<SelectedWord> &sorted, const VerseScopeLookup &scopes);
// The range of the words when they lie in one chapter and span more than one verse.
std::optional<StudyRange> resolveMultiVerseRange(const QList<SelectedWord> &sorted);

// The phrase of two or more sorted words as one selection: the anchor's place and
// occurrence, the id "merged|<anchor verse id>|<anchor token>|<last token>" and, as its
// word, each verse's selected span in reading order joined with one space (the verse's
// tokens from the first to the last selected one; the selected words alone for a verse
// that is not shown).
SelectedWord buildMergedSelection(const QList<SelectedWord> &sorted, const VerseScopeLookup &scopes);

// What the lexical test asks of the reader's prefetched data.
struct LexicalLookups
{
    // The Strong's number the chapter's alignment gives the word, or none (not arrived,
    // or untagged).
    std::function<std::optional<QString>(const SelectedWord &)> strongForWord;
    // Whether a Vulgate word's normalised form has Latin lexicon entries.
    std::function<bool(const QString &word)> latinWordHasData;
};

// Whether a single word opens the word study (rather than the word actions).
bool isLexicalSelection(const SelectedWord &word, const LexicalLookups &lookups);

// What a selection change does to the word-study surface.
struct WordStudySurfaceDecision
{
    enum class Kind {
        // Nothing selected: close the surface.
        close,
        // The open surface already shows this selection.
        unchanged,
        // Several words covering one whole verse: the verse sources view.
        verseSources,
        // One lexical word.
        wordStudy,
        // One non-lexical word, or a phrase (within one verse, across verses or chapters).
        wordActions,
    };
    Kind kind = Kind::close;
    QList<SelectedWord> sorted;
    QString sheetKey;
    // The word the surface shows: the single word, or the merged selection.
    SelectedWord selection;
    // Word actions options.
    bool allowToggleBack = true;
    bool showToggle = true;
    // For words of several verses of one chapter: the range sheet.
    std::optional<StudyRange> range;
    bool multiVerse = false;
};

// Decides the surface for the selected words (in insertion order). `openSheetKey` and
// `surfaceOpen` describe what is shown now.
WordStudySurfaceDecision decideWordStudySurface(const QList<SelectedWord> &selections, const std::optional<QString> &openSheetKey,
    bool surfaceOpen, const VerseScopeLookup &scopes, const LexicalLookups &lookups);

// The words of the verse the alignment group highlights for a looked-up word: none when
// the lookup is not for the one selected word; else the word itself, or, when the
// result's alignment is in the selection's own translation and the verse is shown, every
// word whose normalised form and occurrence the alignment lists.
std::optional<QSet<QString>> alignmentGroupFor(const WordStudyResult &result, const SelectedWord &lookedUp,
    const QList<SelectedWord> &currentSelections, const VerseTokenScope *scope);
