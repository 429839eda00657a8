#include "features/devotional/domain/devotional_walk_text.h"

namespace {

bool isClosingQuote(QChar c)
{
    return c == u'"' || c == QChar(0x201D) || c == QChar(0x2019);
}

bool isSentenceMark(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

QString trimmedRight(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    text.truncate(end);
    return text;
}

// The position of the last mark in `cut` that ends a sentence, or -1.
qsizetype lastSentenceEnd(const QString &cut)
{
    for (qsizetype i = cut.size() - 1; i >= 0; --i) {
        if (!isSentenceMark(cut.at(i))) {
            continue;
        }
        qsizetype next = i + 1;
        if (next < cut.size() && isClosingQuote(cut.at(next))) {
            ++next;
        }
        if (next == cut.size() || cut.at(next).isSpace()) {
            return i;
        }
    }
    return -1;
}

} // namespace

QString devotionalExcerpt(const QString &text, int n)
{
    const QString collapsed = text.simplified();
    if (n < 0 || collapsed.size() <= n) {
        return collapsed;
    }
    const QString cut = collapsed.left(n);
    const qsizetype end = lastSentenceEnd(cut);
    if (end >= 0 && end >= n / 2) {
        return trimmedRight(cut.left(end + 1));
    }
    const qsizetype space = cut.lastIndexOf(u' ');
    const QString kept = space >= 1 ? cut.left(space) : cut;
    return trimmedRight(kept) + QChar(0x2026);
}
