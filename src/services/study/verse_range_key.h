#pragma once

#include "models/bible_models.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The key by which two passages are told apart wherever it matters whether they cover the
// same verses: the book trimmed and lower-cased with each run of blanks or underscores one
// "-", then "|chapter|first|last" (last = first for one verse). A book stored as its name
// ("1 John") and one stored as its id ("1-john", "1_john") give the same key.
QString verseRangeKey(const QString &book, int chapter, int verseStart, std::optional<int> verseEnd = std::nullopt);
// verseRangeKey of the passage's reference.
QString passageRangeKey(const BiblePassage &passage);

// Passage id → range key over one list of passages, built for one question and then
// dropped. A later passage of an id replaces an earlier one; an id no passage has is
// "id:" and the id, so it equals only itself.
class PassageRangeKeyLookup
{
public:
    explicit PassageRangeKeyLookup(const QList<BiblePassage> &passages);

    QString keyOf(const QString &passageId) const;

private:
    QHash<QString, QString> m_keys;
};
