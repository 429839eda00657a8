/*
 * Turns statistics, author shares, collocates and root families into the fixed text lines that go
 * into an AI request. The row functions build their lines and join them with line feeds, leaning
 * on shared helpers for decimals, book names, attested books and the family's anchor word. Nothing
 * is kept between calls, so the text depends only on the arguments, including what the book namer
 * answers. Rows follow the order of the data given, except that the history digest ranks books by
 * rate.
 */
#include "features/lexicon/application/lexeme_insight_digests.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Prints exactly `digits` decimals with a point, whatever the system locale, since QString::number
// uses the C locale: 2.5 with two digits gives "2.50".
QString digestDecimal(double value, int digits)
{
    return QString::number(value, 'f', digits);
}

// An unset namer is tested first, since calling an empty std::function throws
// std::bad_function_call.
QString digestBookName(const LexemeInsightDigests::BookNamer &bookName, const QString &bookId)
{
    const QString name = bookName ? bookName(bookId) : QString();
    return name.isEmpty() ? bookId : name;
}

QList<LexemeBookStat> digestAttested(const LexemeStats &stats)
{
    QList<LexemeBookStat> attested;
    for (const LexemeBookStat &book : stats.books) {
        if (book.count >= 1) {
            attested.append(book);
        }
    }
    return attested;
}

// The pointer leads into `family`, so it must not outlive the family passed in; it is null when
// there is neither a root word nor a listed one.
const RootFamilyMember *digestAnchorOf(const RootFamily &family)
{
    if (const RootFamilyMember *root = family.root()) {
        return root;
    }
    return family.members.isEmpty() ? nullptr : &family.members.first();
}

// One member as fields joined by dashes: identity, marks, origin, then count and share. `total` is
// the sum over the whole family, so 3 occurrences of 40 print as "3 occ (7.5%)". The marks are
// tested independently, so a word can carry several.
QString digestFamilyRow(const RootFamily &family, const RootFamilyMember &member, qint64 total)
{
    const bool isRoot = family.rootId && member.id == *family.rootId;
    QStringList parts{member.id + QLatin1Char(' ') + member.lemma + QStringLiteral(" (") + member.transliteration + QStringLiteral(") \"")
                      + member.gloss + QLatin1Char('"')};
    if (isRoot) {
        parts.append(QStringLiteral("root"));
    }
    if (member.has(RootFamilyMember::kAramaic)) {
        parts.append(QStringLiteral("Aramaic"));
    }
    if (member.has(RootFamilyMember::kCompound)) {
        parts.append(QStringLiteral("compound, filed under its head"));
    }
    if (member.has(RootFamilyMember::kBorrowed)) {
        parts.append(QStringLiteral("borrowed from the other language"));
    }
    if (member.has(RootFamilyMember::kName)) {
        parts.append(QStringLiteral("a name"));
    }
    // The root gets no origin. Another word names the entry it derives from, or the root when no
    // parent is recorded.
    if (!isRoot) {
        parts.append(member.parent ? QStringLiteral("from ") + *member.parent : QStringLiteral("from the root"));
    }
    // A total of 0 would divide by zero, so the share is then written out as "0.0", in the same
    // one-decimal form as the computed ones.
    const QString share = total > 0 ? digestDecimal(member.occurrences * 100.0 / double(total), 1) : QStringLiteral("0.0");
    parts.append(QString::number(member.occurrences) + QStringLiteral(" occ (") + share + QStringLiteral("%)"));
    return parts.join(QStringLiteral(" — "));
}

} // namespace

namespace LexemeInsightDigests {

// `other`, like a value outside the listed cases, ends at the return below the switch. These words
// are part of the digest text, so changing one changes what is sent.
QString posName(MorphPos pos)
{
    switch (pos) {
    case MorphPos::noun:
        return QStringLiteral("noun");
    case MorphPos::verb:
        return QStringLiteral("verb");
    case MorphPos::adjective:
        return QStringLiteral("adjective");
    case MorphPos::article:
        return QStringLiteral("article");
    case MorphPos::pronoun:
        return QStringLiteral("pronoun");
    case MorphPos::preposition:
        return QStringLiteral("preposition");
    case MorphPos::conjunction:
        return QStringLiteral("conjunction");
    case MorphPos::particle:
        return QStringLiteral("particle");
    case MorphPos::adverb:
        return QStringLiteral("adverb");
    case MorphPos::other:
        break;
    }
    return QStringLiteral("other");
}

QString historyRows(const LexemeStats &stats, const BookNamer &bookName)
{
    QList<LexemeBookStat> attested = digestAttested(stats);
    // Stable, so books of equal rate keep corpus order and the text comes out the same each time:
    // rates 2, 5, 2 rank as second, first, third book.
    std::stable_sort(attested.begin(), attested.end(), [](const LexemeBookStat &a, const LexemeBookStat &b) {
        return a.ratePerThousand() > b.ratePerThousand();
    });
    // Built by concatenation, not arg(): a book or group name holding "%1" must print as is.
    const QString first = QStringLiteral("corpus: ") + stats.corpusName() + QStringLiteral("; ") + QString::number(stats.record.count)
        + QStringLiteral(" occurrences in ") + QString::number(stats.attestedBookCount()) + QStringLiteral(" of ")
        + QString::number(stats.books.size()) + QStringLiteral(" books (") + QString::number(stats.record.verseCount)
        + QStringLiteral(" verses); overall rate ") + digestDecimal(stats.overallRate(), 2) + QStringLiteral("/1k words");
    QStringList densest;
    // mid() cuts to what exists, so with three attested books three are named, and with none the
    // line ends after its heading.
    for (const LexemeBookStat &book : attested.mid(0, 5)) {
        densest.append(digestBookName(bookName, book.bookId) + QLatin1Char(' ') + digestDecimal(book.ratePerThousand(), 2) + QStringLiteral("/1k"));
    }
    return first + QLatin1Char('\n') + QStringLiteral("densest books: ") + densest.join(QStringLiteral(", "));
}

QString canonDistributionRows(const LexemeStats &stats, const BookNamer &bookName)
{
    QStringList lines{QStringLiteral("corpus: ") + stats.corpusName() + QStringLiteral("; total ") + QString::number(stats.record.count)
                      + QStringLiteral(" occurrences in ") + QString::number(stats.attestedBookCount()) + QStringLiteral(" of ")
                      + QString::number(stats.books.size()) + QStringLiteral(" books; overall rate ")
                      + digestDecimal(stats.overallRate(), 2) + QStringLiteral("/1k words")};
    for (const LexemeBookStat &book : digestAttested(stats)) {
        lines.append(digestBookName(bookName, book.bookId) + QStringLiteral(": ") + QString::number(book.count) + QStringLiteral(" occ, ")
                     + digestDecimal(book.ratePerThousand(), 2) + QStringLiteral("/1k"));
    }
    const qsizetype absent = stats.absentBooks().size();
    if (absent > 0) {
        lines.append(QStringLiteral("absent from %1 books").arg(absent));
    }
    return lines.join(QLatin1Char('\n'));
}

QString authorShareRows(const AuthorShare &share)
{
    QStringList lines;
    for (const AuthorGroupStat &group : share.groups) {
        if (group.count < 1) {
            continue;
        }
        // Halves round away from zero: 12.5 % prints as 13.
        const long percent = group.total > 0 ? std::lround(group.count * 100.0 / group.total) : 0;
        lines.append(group.group.name + QStringLiteral(": ") + QString::number(group.count) + QStringLiteral(" occ, ")
                     + QString::number(percent) + QStringLiteral("% of share, density ") + digestDecimal(group.rate(), 2)
                     + QStringLiteral("/1k words"));
    }
    return lines.join(QLatin1Char('\n'));
}

QString collocationRows(const CollocationField &field)
{
    // The heading gives both the number of collocates shown and the distinct number in all, so the
    // text itself tells when the list is cut.
    QStringList lines{QStringLiteral("content words within ±5 words, by count (") + QString::number(field.collocates.size())
                      + QStringLiteral(" of ") + QString::number(field.total) + QStringLiteral(" distinct shown):")};
    for (const Collocate &collocate : field.collocates) {
        lines.append(collocate.lemma + QStringLiteral(" (") + collocate.transliteration + QStringLiteral(", \"") + collocate.gloss
                     + QStringLiteral("\", ") + posName(collocate.pos) + QStringLiteral("): ") + QString::number(collocate.count)
                     + QLatin1Char('x'));
    }
    return lines.join(QLatin1Char('\n'));
}

QString rootFamilyRows(const RootFamily &family)
{
    const bool hebrew = family.isHebrew();
    // Summed over the listed members before a row is written, since it is the base of each row's
    // percentage; the words in `unlisted` are not counted.
    qint64 total = 0;
    for (const RootFamilyMember &member : family.members) {
        total += member.occurrences;
    }
    const QString label = family.rootLabel();
    // Without a label the root line starts directly with the usage clause, so no stray dash is
    // printed. The Hebrew flag picks the sources named in the first line and the corpus named in
    // the third.
    QStringList lines{
        QStringLiteral("chart shows: the words one root family holds, grouped from Strong's derivation notes")
            + (hebrew ? QStringLiteral(" and BDB's TWOT root numbers") : QString())
            + QStringLiteral("; each word's gloss, the entry it derives from, and its occurrences"),
        QStringLiteral("root: ") + (label.isEmpty() ? QString() : label + QStringLiteral(" — "))
            + (family.rootId ? QStringLiteral("used on its own as ") + *family.rootId : QStringLiteral("never used on its own in Scripture")),
        QStringLiteral("family: ") + QString::number(family.members.size()) + QStringLiteral(" words, ") + QString::number(total)
            + QStringLiteral(" occurrences in the ")
            + (hebrew ? QStringLiteral("tagged Hebrew text") : QStringLiteral("tagged Greek New Testament"))};
    for (const RootFamilyMember &member : family.members.mid(0, kRootFamilyRowsShown)) {
        lines.append(digestFamilyRow(family, member, total));
    }
    // Members past the cut are folded into one line, so the counts still add up to `total`: with
    // 30 members, 24 get rows and the line reads "+ 6 more words" with the occurrences of those
    // six.
    if (family.members.size() > kRootFamilyRowsShown) {
        qint64 rest = 0;
        for (const RootFamilyMember &member : family.members.mid(kRootFamilyRowsShown)) {
            rest += member.occurrences;
        }
        lines.append(QStringLiteral("+ ") + QString::number(family.members.size() - kRootFamilyRowsShown) + QStringLiteral(" more words, ")
                     + QString::number(rest) + QStringLiteral(" occurrences"));
    }
    if (!family.unlisted.isEmpty()) {
        QStringList names;
        // At most six names serve as examples, while the line gives the full number.
        for (const RootFamilyMember &member : family.unlisted.mid(0, 6)) {
            names.append(member.lemma + QStringLiteral(" (") + member.transliteration + QLatin1Char(')'));
        }
        lines.append(QStringLiteral("names built on this root, not listed: ") + QString::number(family.unlisted.size())
                     + QStringLiteral(", e.g. ") + names.join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

// Shares its anchor choice with rootFamilyAnchor(), so the identity text and the cache id name the
// same word.
std::optional<QString> rootFamilyIdentity(const RootFamily &family)
{
    const RootFamilyMember *anchor = digestAnchorOf(family);
    if (!anchor) {
        return std::nullopt;
    }
    return anchor->id + QLatin1Char(' ') + anchor->lemma + QStringLiteral(" (") + anchor->transliteration + QStringLiteral(") — gloss: ")
        + anchor->gloss;
}

std::optional<QString> rootFamilyAnchor(const RootFamily &family)
{
    const RootFamilyMember *anchor = digestAnchorOf(family);
    return anchor ? std::optional<QString>(anchor->id) : std::nullopt;
}

} // namespace LexemeInsightDigests
