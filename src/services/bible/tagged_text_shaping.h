#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

// One word of a tagged chapter as stored: its form as written, its Strong's number
// (empty when it has none), its verse and its morphology code (empty when the source
// gives none).
struct TaggedRow
{
    QString form;
    QString strong;
    int verse = 0;
    QString morphology = {};

    bool operator==(const TaggedRow &) const = default;
};

// A folded word form and the Strong's number it carries (empty when none).
struct TaggedToken
{
    QString norm;
    QString strong;

    bool operator==(const TaggedToken &) const = default;
};

// Folds a chapter's rows (in verse and position order) into tokens per verse. Words
// joined by a maqaf keep their own tokens and add one for the joined form, which
// carries the last non-empty Strong's number among them.
QMap<int, QList<TaggedToken>> shapeChapterTokens(const QList<TaggedRow> &rows);

// "<norm>|<n>" -> Strong's number, where n counts the tokens of that form before this
// one (tokens without a number count too, but only numbered ones enter the map).
QHash<QString, QString> strongMapForTokens(const QList<TaggedToken> &tokens);
