#pragma once

#include "features/bible/application/reading_surface/verse_line_plan.h"
#include "features/bible/application/word_study/verse_selection_band.h"
#include "features/bible/application/word_study/word_token_gestures.h"
#include "models/bible_mark_models.h"
#include "shared/verse_text/mark_placement.h"
#include "shared/verse_text/verse_mark_decorations.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class WordSelectionModel;

// What one verse's interactive text is built from besides its text.
struct InteractiveVerseContext
{
    QString translationId;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // The number shown inline before the first word (prose), when the surface shows one.
    std::optional<int> inlineNumber;
    // The pilcrow opens the verse (the preference is on and a paragraph starts here).
    bool pilcrow = false;
    // The verse sources sheet shows this verse.
    bool sourcesVerse = false;
    // The user's marks by token index.
    QMap<int, VerseMarkDecoration> marks;
    QList<QuotationSpan> quotedWords;
    QList<SmallCapsRun> smallCapsRuns;
    // Word state of this build.
    std::function<bool(int tokenIndex, const VerseInteractiveToken &token)> hasLexicalData;
    bool underlineMode = false;
    bool surfaceOpen = false;
    std::optional<QString> activeWordId;
    bool activeIsLongPress = false;
    std::function<bool(const QString &wordId)> inAlignmentGroup;
};

// One token as the verse flow shows it.
struct InteractiveVerseToken
{
    VerseInteractiveToken token;
    // The text shown: a mark's small capitals upper-case the word.
    QString shownText;
    QList<SmallCapsRange> smallCaps;
    // Not a word and nothing but white space.
    bool blank = false;
    bool glueToPrevious = false;
    bool banded = false;
    bool quoted = false;
    bool startToken = false;
    bool endToken = false;
    bool paintsOwnBand = false;
    // The word id a token's view is registered under: every word, and a non-word token
    // inside the band (so the end handle can stand on trailing punctuation).
    std::optional<QString> keyId;
    std::optional<VerseMarkDecoration> decoration;
    // Words only. `lookInputs` are what `look` was made from, so a press that starts or
    // ends between builds can be shown without planning the verse again.
    std::optional<WordTokenLook> look;
    std::optional<WordTokenLookInputs> lookInputs;
    std::optional<WordTokenGesture> gesture;
};

struct InteractiveVersePlan
{
    QString verseId;
    QList<InteractiveVerseToken> tokens;
    // The first child leads with the inline number and/or the pilcrow.
    bool hasLead = false;
    bool leadHangs = false;
    // The paragraph's pilcrow stands before the first word.
    bool pilcrow = false;
    // The lead's band: off when the first token paints its own band.
    bool leadBanded = false;
    VerseSelectionBand band;
};

// Token indexes inside the quoted spans (word indexes, start inclusive, end exclusive),
// each span running on over the punctuation right after its last word.
QSet<int> quotationTokens(const TokenTest &isWord, const QList<QuotationSpan> &spans, const TokenText &textAt, int count);

// Glue flags: a token sticks to the one before when neither is blank.
QList<bool> verseGlueFlags(const QList<VerseInteractiveToken> &tokens);

// Cuts the verse into tokens, registers its scope with the selection (a verse without
// tokens loses its scope) and decides each token's band, typography, key, look and
// gestures. An empty plan means the verse shows as plain or omitted text.
InteractiveVersePlan planInteractiveVerse(const QString &text, const InteractiveVerseContext &context, WordSelectionModel &selection);
