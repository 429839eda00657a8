/*
 * Supplies the visual and text pieces of a document card. Art is looked up by id in a hash built
 * once, and a document without art falls back to letters taken from its abbreviation or title. The
 * excerpt function is independent of both: it normalises the body text and then cuts a window from
 * it, moved towards the query when the match lies far in.
 */
#include "features/confessions/application/confession_emblem_art.h"

#include "features/confessions/application/confession_lower_case.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr qsizetype kConfessionExcerptLength = 180;
// Must stay larger than the lead-in: a match past 60 then starts the cut at 21 or later, so a
// moved window never begins at the very start of the text.
constexpr qsizetype kConfessionExcerptQueryReach = 60;
constexpr qsizetype kConfessionExcerptLeadIn = 40;

const QHash<QString, ConfessionEmblemArt> &confessionArtTable()
{
    static const QHash<QString, ConfessionEmblemArt> table = [] {
        using Mode = ConfessionEmblemMode;
        // Several ids may name the same picture, as the Westminster documents do, but each id
        // should occur once because a later row would replace an earlier one.
        const std::pair<const char *, std::pair<const char *, Mode>> rows[] = {
            {"apostles-creed", {"apostles-creed.svg", Mode::markSvg}},
            {"nicene-creed", {"nicene-creed.svg", Mode::markSvg}},
            {"athanasian-creed", {"athanasian-creed.svg", Mode::markSvg}},
            {"chalcedonian-definition", {"chalcedonian-definition.svg", Mode::markSvg}},
            {"augsburg-confession", {"augsburg-confession.png", Mode::markColor}},
            {"belgic-confession", {"belgic-confession.svg", Mode::markSvg}},
            {"luthers-small-catechism", {"luthers-small-catechism.svg", Mode::markSvg}},
            {"scots-confession", {"scots-confession.svg", Mode::markSvg}},
            {"thirty-nine-articles", {"thirty-nine-articles.svg", Mode::markSvg}},
            {"canons-of-dort", {"canons-of-dort.svg", Mode::markSvg}},
            {"heidelberg-catechism", {"heidelberg-catechism.jpg", Mode::photo}},
            {"second-helvetic-confession", {"second-helvetic-confession.jpg", Mode::photo}},
            {"french-confession", {"french-confession.svg", Mode::markSvg}},
            {"first-london-baptist-confession", {"first-london-baptist-confession.svg", Mode::markSvg}},
            {"second-london-baptist-confession", {"second-london-baptist-confession.svg", Mode::markSvg}},
            {"westminster-confession", {"westminster-standards.svg", Mode::markSvg}},
            {"westminster-larger-catechism", {"westminster-standards.svg", Mode::markSvg}},
            {"westminster-shorter-catechism", {"westminster-standards.svg", Mode::markSvg}},
            {"directory-public-worship", {"westminster-standards.svg", Mode::markSvg}},
            {"form-presbyterial-government", {"westminster-standards.svg", Mode::markSvg}},
            {"irish-articles", {"irish-articles.svg", Mode::markSvg}},
            {"savoy-declaration", {"savoy-declaration.svg", Mode::markSvg}},
            {"zwingli-67-articles", {"zwingli-67-articles.png", Mode::markColor}},
            {"consensus-tigurinus", {"consensus-tigurinus.svg", Mode::markSvg}},
        };
        QHash<QString, ConfessionEmblemArt> art;
        for (const auto &[id, value] : rows) {
            art.insert(QString::fromUtf8(id),
                {QStringLiteral("assets/confessions/emblems/") + QString::fromUtf8(value.first), value.second});
        }
        return art;
    }();
    return table;
}

// The first character, a surrogate pair kept whole, upper-cased.
QString confessionFirstCharacterUpper(const QString &text)
{
    // The size test also guards at(0) against an empty string, for which left(1) then simply
    // yields an empty result.
    const qsizetype width = text.size() > 1 && text.at(0).isHighSurrogate() ? 2 : 1;
    return text.left(width).toUpper();
}

} // namespace

std::optional<ConfessionEmblemArt> confessionEmblemArtFor(const QString &documentId)
{
    const auto row = confessionArtTable().constFind(documentId);
    if (row == confessionArtTable().constEnd())
        return std::nullopt;
    return *row;
}

QString confessionMonogram(const ConfessionMeta &meta)
{
    const QString abbreviation = meta.abbreviation.trimmed();
    // The length counts UTF-16 code units. "WCF" is returned whole, while a longer or spaced
    // abbreviation is passed over in favour of the title.
    if (!abbreviation.isEmpty() && abbreviation.size() <= 4 && !abbreviation.contains(QLatin1Char(' ')))
        return abbreviation.toUpper();

    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    static const QStringList stopWords = {"of", "the", "and", "de", "a", "to"};
    QString letters;
    int taken = 0;
    for (const QString &word : meta.title.split(whiteSpace, Qt::SkipEmptyParts)) {
        // The stop words are stored in lower case, so the word is lowered before the comparison. A
        // skipped word does not count towards the three letters.
        if (stopWords.contains(word.toLower()))
            continue;
        letters += confessionFirstCharacterUpper(word);
        // "Second London Baptist Confession" stops here after "SLB".
        if (++taken == 3)
            break;
    }
    if (!letters.isEmpty())
        return letters;
    // Reached when the title is blank or made up of stop words alone. The abbreviation, if there
    // is one, is then too long or contains a blank.
    if (!abbreviation.isEmpty())
        return confessionFirstCharacterUpper(abbreviation);
    return QStringLiteral("✦");
}

double confessionMonogramSizeFactor(const QString &monogram)
{
    return monogram.size() <= 2 ? 0.36 : 0.28;
}

QString confessionExcerpt(const QString &text, const QString &query)
{
    // Lengths and positions below refer to this normalised text, not to the text passed in.
    const QString clean = text.simplified();
    if (clean.size() <= kConfessionExcerptLength)
        return clean;

    qsizetype start = 0;
    const QString needle = confessionLowerCase(query.trimmed());
    if (!needle.isEmpty()) {
        // A missing query gives -1, which fails the next test and leaves the cut at the start of
        // the text.
        const qsizetype found = confessionLowerCase(clean).indexOf(needle);
        // With 500 characters and a match at 200, the cut runs from 160 to 340 and gets an
        // ellipsis on both sides.
        if (found > kConfessionExcerptQueryReach)
            start = qBound<qsizetype>(0, found - kConfessionExcerptLeadIn, clean.size());
    }
    // Near the end the window shrinks instead of sliding back: 200 characters with a match at 190
    // give 150 to 200, only 50 characters.
    const qsizetype end = qMin(start + kConfessionExcerptLength, clean.size());
    // Trimming drops a blank left at either edge, so the ellipsis sits directly against a word.
    QString cut = clean.mid(start, end - start).trimmed();
    if (start > 0)
        cut.prepend(QStringLiteral("…"));
    if (end < clean.size())
        cut.append(QStringLiteral("…"));
    return cut;
}
