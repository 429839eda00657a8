#pragma once

#include "features/insights/data/book_readings.h"
#include "features/insights/domain/variant_readings.h"
#include "features/lexicon/application/source_text/original_text_alignment.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Where the English of a verse's readings is read from; each left out is the app's own.
struct EditionVerseEnglishDeps
{
    std::function<Task<std::optional<OriginalTextAlignment>>(QString bookId, int chapter, int verse, QString translationId)>
        alignment;
    // The book's tagged Greek words, every edition's.
    std::function<Task<LexemeBookVerses>(QString bookId)> taggedGreek;
};

// The English of each variation unit of one verse: its base's and its alternatives' words
// from the glosses of the tagged Greek New Testament (Old Testament units only from the
// readings' own glosses), their Strong's ids, each alternative's kind, and which English
// words of the verse's alignment render the base. A reading that cannot be matched word for
// word, or an abbreviated one ("…"), gets no English rather than a partial one.
class EditionVerseEnglish
{
public:
    std::optional<OriginalTextAlignment> alignment;
    QList<UnitEnglish> units;

    std::optional<UnitEnglish> unit(qsizetype index) const;

    static Task<EditionVerseEnglish> load(QString bookId, int chapter, bool newTestament, QString translationId,
        QList<VariationUnit> units, int verse, EditionVerseEnglishDeps deps = {});
    // The same from what was read: the verse's alignment and its tagged Greek words (none for
    // the Old Testament).
    static EditionVerseEnglish build(
        std::optional<OriginalTextAlignment> alignment, const QList<LexemeToken> &words, const QList<VariationUnit> &units);

    // Markup, square brackets and runs of . , ; : · ¶ » « removed, blanks collapsed, trimmed.
    static QString cleanGloss(const QString &gloss);
};
