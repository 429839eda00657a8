#pragma once

#include "services/bible/verse_mark_table.h"

#include "models/bible_mark_models.h"
#include "utils/json.h"

#include <QHash>
#include <QString>

// Spans of words that are quoted speech, per translation, book, chapter and verse; the
// reader sets them in a distinct weight. They arrive with online chapters only.
class BibleQuotationService
{
public:
    static BibleQuotationService &instance();

    // Replaces the spans of one chapter; other chapters keep theirs.
    void setOnlineChapter(const QString &bookId, int chapter, const VerseQuotations &spans, const QString &translationId);
    QList<QuotationSpan> quotedWords(const QString &bookId, int chapter, const QString &translationId, int verse) const;

    // The wire form: an object from verse number (as text) to a list of [start, end].
    // Keeps pairs with start >= 0 and end > start (compared before truncation); anything
    // but an object (a list, say) gives nothing.
    static VerseQuotations parseWire(const Json &value);

private:
    VerseMarkTable<QuotationSpan> m_spans;
};
