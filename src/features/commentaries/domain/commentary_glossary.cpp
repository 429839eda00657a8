/*
 * Finds scholarly abbreviations in a text and explains them, all from one table. The table's terms
 * are built into a single regular expression, which findGlosses() runs over the text to report
 * positions; commentaryGlossFor() then turns a reported term into its gloss. Table, pattern text
 * and compiled expression are each built once, on first use, and kept for the life of the program.
 * A term added to the table therefore reaches the search and the lookup without further changes.
 */
#include "features/commentaries/domain/commentary_glossary.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

QRegularExpression commentaryGlossPattern()
{
    QRegularExpression pattern(commentaryGlossPatternText());
    pattern.optimize();
    return pattern;
}

bool startsWithChapterOrVerse(QStringView rest)
{
    // Needs a digit or roman numeral run closed by a full stop, colon or space. After "Heb." the
    // rest "11:1" matches through "11:" and "xi. 3" through "xi.", while "is the" fails because
    // "s" follows the "i".
    static const QRegularExpression number = [] {
        QRegularExpression pattern(QStringLiteral(R"(^[0-9ivxlcIVXLC]+[.:\s])"));
        pattern.optimize();
        return pattern;
    }();
    qsizetype first = 0;
    while (first < rest.size() && rest.at(first).isSpace()) {
        ++first;
    }
    const QStringView trimmed = rest.mid(first);
    return !trimmed.isEmpty() && number.match(trimmed).hasMatch();
}

} // namespace

const QList<std::pair<QString, CommentaryGloss>> &commentaryGlossary()
{
    static const QList<std::pair<QString, CommentaryGloss>> table = {
        {QStringLiteral("&c."), {QStringLiteral("et cetera"), QStringLiteral("and so on")}},
        {QStringLiteral("viz."), {QStringLiteral("videlicet"), QStringLiteral("namely, that is to say")}},
        {QStringLiteral("q.d."), {QStringLiteral("quasi dicat"), QStringLiteral("as if to say")}},
        {QStringLiteral("LXX"), {QStringLiteral("the Septuagint"), QStringLiteral("the ancient Greek translation of the Old Testament")}},
        {QStringLiteral("Heb."), {QStringLiteral("the Hebrew"), QStringLiteral("the wording of the Hebrew text")}},
        {QStringLiteral("Chald."), {QStringLiteral("the Chaldee"), QStringLiteral("the Aramaic (Targum) text")}},
        {QStringLiteral("Syr."), {QStringLiteral("the Syriac"), QStringLiteral("the ancient Syriac version")}},
        {QStringLiteral("Vulg."), {QStringLiteral("the Vulgate"), QStringLiteral("Jerome's fourth-century Latin Bible")}},
        {QStringLiteral("Gr."), {QStringLiteral("the Greek"), QStringLiteral("the wording of the Greek text")}},
        {QStringLiteral("scil."), {QStringLiteral("scilicet"), QStringLiteral("namely, to wit")}},
        {QStringLiteral("v.g."), {QStringLiteral("verbi gratia"), QStringLiteral("for example")}},
        {QStringLiteral("ibid."), {QStringLiteral("ibidem"), QStringLiteral("in the same place just cited")}},
        {QStringLiteral("in loc."), {QStringLiteral("in loco"), QStringLiteral("in his comment on this verse")}},
        {QStringLiteral("ad loc."), {QStringLiteral("ad locum"), QStringLiteral("at this place")}},
        {QStringLiteral("sqq."), {QStringLiteral("sequentia"), QStringLiteral("and the verses following")}},
        {QStringLiteral("passim"), {QStringLiteral("passim"), QStringLiteral("throughout the work")}},
        {QStringLiteral("apud"), {QStringLiteral("apud"), QStringLiteral("as quoted in")}},
    };
    return table;
}

std::optional<CommentaryGloss> commentaryGlossFor(const QString &term)
{
    // An exact, case-sensitive comparison, so "heb." finds nothing. Terms reported by
    // findGlosses() are found, since its pattern matches the table's spelling only.
    for (const auto &[known, gloss] : commentaryGlossary()) {
        if (known == term) {
            return gloss;
        }
    }
    return std::nullopt;
}

const QString &commentaryGlossPatternText()
{
    static const QString pattern = [] {
        QStringList terms;
        for (const auto &entry : commentaryGlossary()) {
            terms.append(entry.first);
        }
        // Alternatives are tried from left to right, so a longer term has to precede any term that
        // is its prefix. The stable sort keeps table order among equal lengths.
        std::stable_sort(terms.begin(), terms.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        static const QRegularExpression endsWithWordChar(QStringLiteral("[A-Za-z0-9]$"));
        QStringList alternatives;
        for (const QString &term : terms) {
            // Without escaping, the full stop in "Gr." would match any character, and "Gro" would
            // count as a hit.
            QString alternative = QRegularExpression::escape(term);
            // Only terms ending in a letter or digit need the lookahead. It rejects "LXX" at the
            // start of "LXXX", and the lookbehind rejects the "LXX" that starts one character
            // later. A term ending in a full stop may be followed directly by a letter.
            if (endsWithWordChar.match(term).hasMatch()) {
                alternative += QStringLiteral("(?![A-Za-z0-9])");
            }
            alternatives.append(alternative);
        }
        return QStringLiteral("(?<![A-Za-z0-9])(?:") + alternatives.join(QLatin1Char('|')) + QLatin1Char(')');
    }();
    return pattern;
}

QList<GlossHit> findGlosses(const QString &text, const QSet<QString> &alreadyMarked)
{
    static const QRegularExpression pattern = commentaryGlossPattern();
    // A copy, so the caller's set stays as it was and the caller decides which hits to mark.
    QSet<QString> seen = alreadyMarked;
    QList<GlossHit> hits;
    const qsizetype termCount = commentaryGlossary().size();
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    // Once every term is seen no later match can be a hit.
    while (seen.size() < termCount && matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString term = match.captured(0);
        if (seen.contains(term)) {
            continue;
        }
        seen.insert(term);
        // Only the text after the match is examined: "Heb. 11:1" is skipped, and the term is
        // released so that a later "Heb." can still become the hit.
        if (term == QLatin1String("Heb.") && startsWithChapterOrVerse(QStringView(text).mid(match.capturedEnd(0)))) {
            // The book of Hebrews in a reference; a later "Heb." may still be the Hebrew.
            seen.remove(term);
            continue;
        }
        hits.append({match.capturedStart(0), match.capturedEnd(0), term});
    }
    return hits;
}
