/*
 * Builds the sentences shown beside a verse whose translation or manuscripts depart from the
 * Masoretic Text. One group of functions words the notes of a passage as a whole; the other picks
 * the note for a single studied word with noteFor and phrases it with sentence, which calls
 * witness for the name of the source. Abbreviations are matched as whole words throughout, and the
 * patterns and tables used again are built once as statics.
 */
#include "features/lexicon/domain/text_basis_texts.h"

#include "features/lexicon/domain/lexicon_source_selection.h"

#include <QRegularExpression>

#include <algorithm>

#include <utility>

namespace {

// The word is escaped, so it is matched literally. The boundaries keep "SP" from matching inside a
// longer word; they work only for a word that begins and ends with a letter, digit or underscore.
QRegularExpression textBasisWholeWord(const QString &word)
{
    return QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(word) + QStringLiteral("\\b"));
}

} // namespace

QList<ItalicSpan> italicSpans(const QString &text)
{
    // The lazy group ends at the nearest closing tag, so two italic stretches in one text stay two
    // spans.
    static const QRegularExpression italic(QStringLiteral("<i>(.*?)</i>"), QRegularExpression::DotMatchesEverythingOption);
    QList<ItalicSpan> spans;
    const auto add = [&spans](const QString &piece, bool isItalic) {
        if (!piece.isEmpty()) {
            spans.append(ItalicSpan{piece, isItalic});
        }
    };
    // Marks the end of the last match. For "a <i>b</i> c" the loop adds "a " plain and "b" italic
    // and moves this to 10; the text left over, " c", is added after the loop.
    qsizetype at = 0;
    auto it = italic.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        add(text.mid(at, match.capturedStart() - at), false);
        add(match.captured(1), true);
        at = match.capturedEnd();
    }
    add(text.mid(at), false);
    return spans;
}

namespace OriginalTextBasisTexts {

bool departs(const QList<TextBasisNote> &notes)
{
    return std::any_of(notes.cbegin(), notes.cend(), [](const TextBasisNote &note) { return note.kind == TextBasisKind::departs; });
}

QString title(bool departs)
{
    return departs ? QStringLiteral("The BSB follows a different manuscript here")
                   : QStringLiteral("Other manuscripts read differently here");
}

// The wording says "below", so it fits only where it stands above the Hebrew text.
QString masoreticSentence()
{
    return QStringLiteral(
        "The Hebrew below is the Masoretic Text, so the word a tap lights up is the MT’s reading, not the one the BSB translated.");
}

QString abbreviationKey(const QList<TextBasisNote> &notes)
{
    static const QList<std::pair<QString, QString>> key{{QStringLiteral("MT"), QStringLiteral("Masoretic Text")},
        {QStringLiteral("LXX"), QStringLiteral("Septuagint")}, {QStringLiteral("DSS"), QStringLiteral("Dead Sea Scrolls")},
        {QStringLiteral("SP"), QStringLiteral("Samaritan Pentateuch")}};
    QStringList entries;
    for (const auto &[abbreviation, expansion] : key) {
        // Going through the key, not the notes, fixes the order and lists an abbreviation once
        // however many notes use it.
        const QRegularExpression word = textBasisWholeWord(abbreviation);
        const bool occurs
            = std::any_of(notes.cbegin(), notes.cend(), [&word](const TextBasisNote &note) { return note.note.contains(word); });
        if (occurs) {
            entries.append(abbreviation + QLatin1Char(' ') + expansion);
        }
    }
    return entries.join(QStringLiteral(" · "));
}

} // namespace OriginalTextBasisTexts

namespace WordStudyTextBasis {

std::optional<TextBasisNote> noteFor(
    const BsbTextBasis &basis, const QString &bookId, int chapter, const QString &translationId, const QString &strongId, int verse)
{
    if (translationId.toLower() != QLatin1String("bsb")) {
        return std::nullopt;
    }
    // Both sides must have the same form, as the comparison below is exact; a bare number is read
    // as Hebrew.
    const QString id = LexiconExplorerService::normalizeStrong(strongId, QLatin1Char('H'));
    if (id.isEmpty()) {
        return std::nullopt;
    }
    for (const TextBasisNote &note : basis.notesFor(bookId, chapter, verse)) {
        // Notes of another kind or without a Strong's id are passed over, and the first match
        // wins.
        if (note.kind == TextBasisKind::departs && note.strong && *note.strong == id) {
            return note;
        }
    }
    return std::nullopt;
}

QString witness(const QString &follows)
{
    static const QList<std::pair<QString, QString>> wording{{QStringLiteral("DSS"), QStringLiteral("Dead Sea Scrolls")},
        {QStringLiteral("LXX"), QStringLiteral("Septuagint")}, {QStringLiteral("SP"), QStringLiteral("Samaritan Pentateuch")}};
    static const QRegularExpression named(
        QStringLiteral("^(Dead Sea Scrolls|Septuagint|Samaritan|Syriac|Vulgate|Targum|Old Latin|Arabic|Masoretic)"));
    QString text = follows;
    // Must come before the plain "MT" step, which would otherwise give "Masoretic Text
    // manuscripts".
    text.replace(textBasisWholeWord(QStringLiteral("MT manuscripts")), QStringLiteral("Masoretic manuscripts"));
    for (const auto &[abbreviation, expansion] : wording) {
        text.replace(textBasisWholeWord(abbreviation), expansion);
    }
    text.replace(textBasisWholeWord(QStringLiteral("MT")), QStringLiteral("Masoretic Text"));
    // Tested after the abbreviations are expanded, so "LXX" has become "Septuagint" and gets its
    // article. The pattern is anchored: a name later in the text does not count.
    if (text.contains(named)) {
        return QStringLiteral("the ") + text;
    }
    // A blank witness names nobody; say so as the sentence does for a missing one.
    if (text.trimmed().isEmpty()) {
        return QStringLiteral("another reading");
    }
    // Reads the first character, so the blank check above has to come first. "Some manuscripts"
    // becomes "some manuscripts" to fit mid-sentence.
    return text.at(0).toLower() + text.mid(1);
}

QString sentence(const TextBasisNote &note)
{
    const QString who = note.follows ? witness(*note.follows) : QStringLiteral("another reading");
    // The whole concatenation belongs to the second branch, so the Masoretic reading is
    // dereferenced only when there is one.
    const QString tail = !note.mt ? QStringLiteral(", not the Masoretic Text")
                                  : QStringLiteral(" — the Masoretic Text ")
            + (note.mtLacks ? QStringLiteral("lacks") : QStringLiteral("reads")) + QStringLiteral(" “") + *note.mt + QStringLiteral("”");
    return QStringLiteral("BSB follows ") + who + QStringLiteral(" here") + tail
        + QStringLiteral(", so the Hebrew above is the MT’s word.");
}

} // namespace WordStudyTextBasis
