#pragma once

#include "models/bible_mark_models.h"
#include "shared/verse_text/mark_placement.h"

#include <QList>
#include <QString>

#include <optional>

// One run of a verse shown as plain text: buffered text in one quotation state, or one
// word with small capitals.
struct VerseTypographyPiece
{
    QString text;
    bool quoted = false;
    // Ranges of `text` at small-capital size; a piece with ranges is a single token.
    QList<SmallCapsRange> smallCaps;

    bool operator==(const VerseTypographyPiece &) const = default;
};

// The typography of a verse that is read but not touched (the second translation's line):
// the text cut where its quotation state changes and around each small-caps token, in
// order. None when the verse has neither quoted words nor small capitals.
std::optional<QList<VerseTypographyPiece>> verseTypographySpan(
    const QString &text, const QList<QuotationSpan> &quotedWords, const QList<SmallCapsRun> &smallCapsRuns);
