/*
 * Rewrites the caret-marked runs of a siglum as superscripts, copying the text between matches
 * unchanged and looking up each marked character in a table built once.
 */
#include "features/insights/domain/scroll_siglum.h"

#include <QHash>
#include <QRegularExpression>

QString displaySiglum(const QString &siglum)
{
    static const QHash<QChar, QString> superscripts = [] {
        // The two strings pair up by position, so a character added to one needs its partner at
        // the same place in the other.
        const QString plain = QStringLiteral("abcdefghijklmnoprstuvwxyz0123456789");
        const QString raised = QStringLiteral("ᵃᵇᶜᵈᵉᶠᵍʰⁱʲᵏˡᵐⁿᵒᵖʳˢᵗᵘᵛʷˣʸᶻ⁰¹²³⁴⁵⁶⁷⁸⁹");
        QHash<QChar, QString> map;
        qsizetype at = 0;
        for (const QChar c : plain) {
            // Every superscript here is one UTF-16 code unit.
            map.insert(c, raised.mid(at, 1));
            ++at;
        }
        return map;
    }();
    static const QRegularExpression marks(QStringLiteral("\\^([a-z0-9]+)"));
    QString shown;
    qsizetype last = 0;
    for (auto it = marks.globalMatch(siglum); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        shown += QStringView(siglum).mid(last, match.capturedStart() - last);
        for (const QChar c : match.capturedView(1)) {
            // "q" has no entry and falls back to itself, but its caret is gone: "^q" gives "q".
            shown += superscripts.value(c, QString(c));
        }
        last = match.capturedEnd();
    }
    shown += QStringView(siglum).mid(last);
    return shown;
}
