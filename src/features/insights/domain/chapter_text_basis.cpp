/*
 * Collects the translators' notes for the verses in view and works out from their wording which
 * witnesses stand against the Masoretic Text. ChapterTextBasis::of does the lookup once, and the
 * other methods answer from the list it stored. witnessesAgainstMt looks at one note alone, and
 * versesAgainstMt runs it afresh on the stored notes at each call.
 */
#include "features/insights/domain/chapter_text_basis.h"

#include <QRegularExpression>

namespace {

void collectWitnesses(const QString &text, QSet<QString> &into)
{
    // The word boundaries and the case-sensitive match keep longer words such as "LXXX" from
    // counting.
    static const QRegularExpression lxx(QStringLiteral("\\bLXX\\b"));
    static const QRegularExpression dss(QStringLiteral("\\bDSS\\b"));
    if (lxx.match(text).hasMatch()) {
        into.insert(QStringLiteral("LXX"));
    }
    if (dss.match(text).hasMatch()) {
        into.insert(QStringLiteral("DSS"));
    }
}

} // namespace

ChapterTextBasis ChapterTextBasis::of(const QList<BsbTextBasis> &sets, const QString &bookId, int chapter, const QList<int> &verses)
{
    ChapterTextBasis basis;
    for (const int verse : verses) {
        QList<TextBasisNote> notes;
        for (const BsbTextBasis &set : sets) {
            notes.append(set.notesFor(bookId, chapter, verse));
        }
        // A verse asked twice is stored twice, and its notes then count twice in count().
        if (!notes.isEmpty()) {
            basis.m_notes.append({verse, std::move(notes)});
        }
    }
    return basis;
}

int ChapterTextBasis::count() const
{
    int total = 0;
    for (const auto &[verse, notes] : m_notes) {
        total += int(notes.size());
    }
    return total;
}

QList<TextBasisSource> ChapterTextBasis::sources() const
{
    QList<TextBasisSource> found;
    for (const auto &[verse, notes] : m_notes) {
        for (const TextBasisNote &note : notes) {
            // The list is searched, where a set would lose the order of first occurrence.
            if (!found.contains(note.source)) {
                found.append(note.source);
            }
        }
    }
    return found;
}

QList<int> ChapterTextBasis::versesAgainstMt(const QString &witness) const
{
    QList<int> verses;
    for (const auto &[verse, notes] : m_notes) {
        // One matching note is enough, so a verse with several such notes is still added once.
        if (std::any_of(
                notes.cbegin(), notes.cend(), [&](const TextBasisNote &note) { return witnessesAgainstMt(note).contains(witness); })) {
            verses.append(verse);
        }
    }
    return verses;
}

QSet<QString> witnessesAgainstMt(const TextBasisNote &note)
{
    if (note.source == TextBasisSource::rotherham) {
        return {QStringLiteral("LXX")};
    }
    // The lazy match ends at the nearest closing tag, so text between two quotations survives; the
    // dot also matches line breaks, so a quotation may run over lines.
    static const QRegularExpression italic(QStringLiteral("<i>.*?</i>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression aside(QStringLiteral("\\([^)]*\\)"));
    static const QRegularExpression namesTheHebrew(
        QStringLiteral("^(see )?(most |the )?(mt|hebrew|masoretic)( text| manuscripts| sources)?\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Applied just to departing notes; in other notes a clause that opens with "other MT" or
    // "other Hebrew" is still read for witnesses.
    static const QRegularExpression otherHebrew(QStringLiteral("^other (mt|hebrew)\\b"), QRegularExpression::CaseInsensitiveOption);

    QSet<QString> witnesses;
    const bool departs = note.kind == TextBasisKind::departs;
    if (departs && note.follows) {
        collectWitnesses(*note.follows, witnesses);
    }
    QString text = note.note;
    // Quotations and asides go before the split, so a semicolon inside them cannot cut a clause in
    // two.
    text.remove(italic);
    text.remove(aside);
    for (const QString &piece : text.split(QLatin1Char(';'))) {
        const QString clause = piece.trimmed();
        // The pattern is tied to the start of the clause, hence the trim above. In "Most Hebrew
        // manuscripts; LXX and DSS" the first clause is passed over and the second yields both
        // witnesses.
        if (namesTheHebrew.match(clause).hasMatch()) {
            continue;
        }
        if (departs && otherHebrew.match(clause).hasMatch()) {
            continue;
        }
        collectWitnesses(clause, witnesses);
    }
    return witnesses;
}
