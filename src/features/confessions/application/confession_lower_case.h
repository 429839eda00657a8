#pragma once

#include <QString>

// `text.toLower()`, with a plain loop for text that is all ASCII (almost every confession
// text): the general mapping costs several times more, and search marking and topic tags
// lower-case whole sections while a list scrolls.
inline QString confessionLowerCase(const QString &text)
{
    const QChar *chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (chars[i].unicode() >= 0x80)
            return text.toLower();
    }
    QString lower(size, Qt::Uninitialized);
    QChar *out = lower.data();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
    return lower;
}
