/*
 * Reduces lexicon markup to short plain texts. stripLexiconHtml works alone with its own patterns,
 * while shortSense builds on the plain forms of the cleanup functions and asks
 * isJustTransliteration whether a gloss is worth showing. The patterns are local statics, built on
 * first use and then shared.
 */
#include "features/lexicon/domain/lexicon_text.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &lineBreakTag()
{
    static const QRegularExpression pattern(QStringLiteral(R"(<\s*br\s*/?\s*>)"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression &anyTag()
{
    static const QRegularExpression pattern(QStringLiteral("<[^>]+>"));
    return pattern;
}

const QRegularExpression &whiteSpaceRun()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\s+)"));
    return pattern;
}

// White space collapsed to single spaces and trimmed, as the plain text has it.
QString collapsed(QString text)
{
    return text.replace(whiteSpaceRun(), QStringLiteral(" ")).trimmed();
}

} // namespace

QString stripLexiconHtml(const QString &html)
{
    if (html.isEmpty()) {
        return QString();
    }
    static const QRegularExpression semicolons(QStringLiteral(R"((\s*;\s*)+)"));
    QString text = html;
    // Must come before the other tags are dropped, or "a<br>b" would end as "ab" instead of "a;
    // b".
    text.replace(lineBreakTag(), QStringLiteral("; "));
    text.remove(anyTag());
    // Decoding follows the removal of tags, so an escaped "&lt;b&gt;" survives as the visible text
    // "<b>".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(semicolons, QStringLiteral("; "));
    return text.replace(whiteSpaceRun(), QStringLiteral(" ")).trimmed();
}

bool isJustTransliteration(const QString &gloss, const QString &transliteration)
{
    if (transliteration.isEmpty()) {
        return false;
    }
    const auto reduce = [](const QString &text) {
        QString out;
        for (const QChar c : text.toLower()) {
            // Accented letters drop out rather than losing their accent: "agapē" becomes "agap".
            if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
                out += c;
            }
        }
        return out;
    };
    const QString g = reduce(gloss);
    return g.isEmpty() || g == reduce(transliteration);
}

QString shortSense(const std::optional<LexiconEntryRecord> &entry)
{
    if (!entry) {
        return QString();
    }
    const QString gloss = entry->gloss.value_or(QString()).trimmed();
    const QString transliteration = entry->transliteration.value_or(QString()).trimmed();
    if (!gloss.isEmpty() && !isJustTransliteration(gloss, transliteration)) {
        return lexiconPlainText(gloss);
    }
    // The first clause ends at a semicolon or a line break, so the lines are kept until
    // the clause is cut.
    const QString lines = lexiconPlainLines(entry->definition.value_or(QString()).trimmed());
    const QString whole = collapsed(lines);
    if (whole.isEmpty()) {
        return QString();
    }
    static const QRegularExpression clauseEnd(QStringLiteral("[;\n]"));
    // A definition that opens with a semicolon has an empty first clause; the whole text then
    // stands in for it.
    const QString first = collapsed(lines.section(clauseEnd, 0, 0));
    const QString d = first.isEmpty() ? whole : first;
    if (d.size() <= 180) {
        return d;
    }
    // A clause of 200 characters becomes 177 and the ellipsis, while one of 178 to 180 is returned
    // whole above. Trailing white space goes first, so the ellipsis touches the last word.
    QString cut = d.left(177);
    while (!cut.isEmpty() && cut.back().isSpace()) {
        cut.chop(1);
    }
    return cut + QStringLiteral("…");
}
