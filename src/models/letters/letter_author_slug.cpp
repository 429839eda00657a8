/*
 * Scans the lower-cased name once, holding each separator back until a kept character follows.
 */
#include "models/letters/letter_author_slug.h"

QString letterAuthorSlug(const QString &authorName)
{
    const QString lower = authorName.toLower();
    QString slug;
    slug.reserve(lower.size());
    bool inSeparator = false;
    for (const QChar c : lower) {
        const char16_t unit = c.unicode();
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
            // "St. John!" gives "st_john": dot and space make one underscore, the final mark none.
            if (inSeparator && !slug.isEmpty()) {
                slug.append(QLatin1Char('_'));
            }
            inSeparator = false;
            slug.append(c);
        } else {
            inSeparator = true;
        }
    }
    return slug;
}
