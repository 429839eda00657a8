/*
 * Builds the text key of a verse range, and a table from passage id to that key. Both passage
 * functions go through verseRangeKey, so their keys can be compared with ones built from loose
 * values.
 */
#include "services/study/verse_range_key.h"

QString verseRangeKey(const QString &book, int chapter, int verseStart, std::optional<int> verseEnd)
{
    const QString trimmed = book.trimmed().toLower();
    QString key;
    key.reserve(trimmed.size() + 16);
    bool inRun = false;
    for (const QChar c : trimmed) {
        // Only blanks and underscores collapse: "1 _john" becomes "1-john", while hyphens already
        // in the book are copied one by one.
        if (c.isSpace() || c == QLatin1Char('_')) {
            if (!inRun) {
                key.append(QLatin1Char('-'));
            }
            inRun = true;
            continue;
        }
        inRun = false;
        key.append(c);
    }
    key.append(QLatin1Char('|'));
    key.append(QString::number(chapter));
    key.append(QLatin1Char('|'));
    key.append(QString::number(verseStart));
    key.append(QLatin1Char('|'));
    // Verse 16 without an end and the range 16 to 16 both finish in "|16|16", so the two spellings
    // of one verse match.
    key.append(QString::number(verseEnd.value_or(verseStart)));
    return key;
}

QString passageRangeKey(const BiblePassage &passage)
{
    const BibleReference &ref = passage.reference;
    return verseRangeKey(ref.book, ref.chapter, ref.verseStart, ref.verseEnd);
}

PassageRangeKeyLookup::PassageRangeKeyLookup(const QList<BiblePassage> &passages)
{
    m_keys.reserve(passages.size());
    for (const BiblePassage &passage : passages) {
        m_keys.insert(passage.id, passageRangeKey(passage));
    }
}

QString PassageRangeKeyLookup::keyOf(const QString &passageId) const
{
    const auto found = m_keys.constFind(passageId);
    return found != m_keys.constEnd() ? found.value() : QStringLiteral("id:") + passageId;
}
