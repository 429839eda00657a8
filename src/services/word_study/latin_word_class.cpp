/*
 * Makes one pass over a token, testing each character before lower-casing it, and drops those
 * outside the class, so a token of punctuation alone becomes empty.
 */
#include "services/word_study/latin_word_class.h"

bool isLatinWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || (u >= 0x00C0 && u <= 0x00D6)
        || (u >= 0x00D8 && u <= 0x00F6) || (u >= 0x00F8 && u <= 0x00FF);
}

QString normalizeLatinWord(const QString &token)
{
    QString out;
    out.reserve(token.size());
    for (const QChar c : token) {
        if (isLatinWordChar(c)) {
            out.append(c.toLower());
        }
    }
    return out;
}
