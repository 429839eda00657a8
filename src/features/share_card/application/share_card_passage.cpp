/*
 * Joins consecutive verses into one card text, up to a length limit, and labels the resulting
 * range.
 */
#include "features/share_card/application/share_card_passage.h"

#include <QStringList>

QString ShareCardPassage::reference(const QString &book, int chapter) const
{
    QString label = book + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(firstVerse);
    if (lastVerse != firstVerse) {
        label += QChar(0x2013) + QString::number(lastVerse);
    }
    return label;
}

std::optional<ShareCardPassage> fitPassageToCard(const QList<ShareCardVerse> &verses)
{
    QStringList kept;
    ShareCardPassage passage;
    qsizetype total = 0;
    for (const ShareCardVerse &verse : verses) {
        const QString text = verse.text.trimmed();
        if (text.isEmpty()) {
            continue;
        }
        if (kept.isEmpty()) {
            total = text.size();
            passage.firstVerse = verse.verse;
        } else {
            // The 1 is the joining space: 600 + 1 + 299 = 900 still fits, while a verse of 300
            // makes 901 and ends the passage.
            const qsizetype next = total + 1 + text.size();
            if (next > kShareCardPassageLimit) {
                // Stopping here, instead of trying later and shorter verses, keeps the range free
                // of a gap that its label would hide.
                break;
            }
            total = next;
        }
        kept << text;
        passage.lastVerse = verse.verse;
    }
    if (kept.isEmpty()) {
        return std::nullopt;
    }
    passage.text = kept.join(QLatin1Char(' '));
    return passage;
}
