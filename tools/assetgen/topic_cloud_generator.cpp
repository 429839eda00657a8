/*
 * Builds the topic cloud asset by giving each built-in topic a set of cited verses, linking topics
 * that share verses and laying the result out in space. Control enters through build, which looks
 * for one source per topic in a fixed order, expands that source's references into packed verse
 * keys and drops topics that end up with none. A verse-to-topics map then yields the shared counts
 * and example verses, and the strongest links feed layoutCloud. The packed keys tie the stages
 * together: they sort in canonical order, and their book part is a position in the canon list that
 * the asset also carries as "books".
 */
#include "topic_cloud_generator.h"

#include "book_codes.h"
#include "constants/bible_books.h"
#include "data/default_topics.h"
#include "services/bible/bible_reference_parser.h"
#include "utils/seeded_random.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace TopicCloudGenerator {

namespace {

// Caps the neighbour rows written for a topic. The layout can still pull on more than twelve links
// of one topic, because a link is drawn when either end lists it.
constexpr int kNeighbourLimit = 12;
constexpr int kExampleLimit = 3;
// Where the layout's 95th-percentile distance ends up: the cloud's spheres (2.6 to 11.6
// units) then stand apart in the overview and a focus still frames its neighbours.
constexpr double kCloudExtent = 320.0;
// The step limit falls along these steps, so changing the count also changes how fast the layout
// cools.
constexpr int kLayoutSteps = 400;
constexpr std::uint64_t kLayoutSeed = 0x4E415645ULL; // "NAVE"

struct CloudVec
{
    double x = 0, y = 0, z = 0;
};

// Maps a book id to its position in the canon list, built on first use. That position is the book
// part of each verse key and must agree with the order of "books" in the asset.
const QHash<QString, int> &canonIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> out;
        const auto &books = BookCodes::canonBooks();
        for (int i = 0; i < books.size(); ++i) {
            out.insert(books[i].id, i);
        }
        return out;
    }();
    return index;
}

// One end of an OSIS reference after the parser has accepted it.
struct OsisPoint
{
    QString bookId;
    int chapter = 0;
    // 0 when the reference names a whole chapter.
    int verse = 0;
};

// Reads "Rom.5.1" as chapter 5, verse 1 and "Rom.5" as chapter 5 with verse 0. One part alone,
// more than three parts, an unknown book or a deuterocanonical one gives nothing, and entryVerses
// then drops the whole reference.
std::optional<OsisPoint> osisPoint(const QString &osis)
{
    const QStringList parts = osis.split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.size() > 3) {
        return std::nullopt;
    }
    const SourceBook *book = BookCodes::byOsis(parts[0]);
    if (!book || book->deuterocanonical) {
        return std::nullopt;
    }
    const QString text = parts.size() == 3 ? QStringLiteral("%1 %2:%3").arg(book->name, parts[1], parts[2])
                                           : QStringLiteral("%1 %2").arg(book->name, parts[1]);
    // The reference is rewritten with the book's name, such as "Romans 5:1", and read by the
    // parser. Comparing the ids afterwards rejects a name that the parser takes for a different
    // book.
    const auto parsed = BibleReferenceParser::parse(text, kCanonicalBooks());
    if (!parsed || parsed->bookId != book->id) {
        return std::nullopt;
    }
    return OsisPoint{parsed->bookId, parsed->chapter, parts.size() == 3 ? parsed->verseStart : 0};
}

} // namespace

// The right-hand side is looked up unfolded, so it must match an entry's key to the letter, with
// its brackets and commas. An alias counts only when the topic's own name finds no entry. Two ids
// may share one entry, as both tongues topics do.
const QList<QPair<QString, QString>> &aliases()
{
    static const QList<QPair<QString, QString>> table = {
        {QStringLiteral("grace"), QStringLiteral("GRACE OF GOD")},
        {QStringLiteral("covenant"), QStringLiteral("COVENANT")},
        {QStringLiteral("eucharist"), QStringLiteral("EUCHARIST (THE LORD'S SUPPER)")},
        {QStringLiteral("backsliding"), QStringLiteral("BACKSLIDERS")},
        {QStringLiteral("affliction"), QStringLiteral("AFFLICTIONS AND ADVERSITIES")},
        {QStringLiteral("angels"), QStringLiteral("ANGEL (A SPIRIT)")},
        {QStringLiteral("benediction"), QStringLiteral("BENEDICTIONS")},
        {QStringLiteral("depravity"), QStringLiteral("DEPRAVITY OF MAN")},
        {QStringLiteral("doubt"), QStringLiteral("DOUBTING")},
        {QStringLiteral("deacons"), QStringLiteral("DEACON")},
        {QStringLiteral("chastening"), QStringLiteral("CHASTISEMENT")},
        {QStringLiteral("missionaries"), QStringLiteral("MISSIONS")},
        {QStringLiteral("tongues-speaking"), QStringLiteral("TONGUES (THE GIFT)")},
        {QStringLiteral("speaking-in-tongues"), QStringLiteral("TONGUES (THE GIFT)")},
        {QStringLiteral("miracle"), QStringLiteral("MIRACLES")},
        {QStringLiteral("jesus-christ"), QStringLiteral("JESUS, THE CHRIST")},
        {QStringLiteral("revival"), QStringLiteral("REVIVALS")},
        {QStringLiteral("curses"), QStringLiteral("CURSE")},
        {QStringLiteral("boast"), QStringLiteral("BOASTING")},
        {QStringLiteral("dreams"), QStringLiteral("DREAM")},
        {QStringLiteral("visions"), QStringLiteral("VISION")},
        {QStringLiteral("theft"), QStringLiteral("THEFT AND THIEVES")},
        {QStringLiteral("wicked"), QStringLiteral("WICKED (PEOPLE)")},
        {QStringLiteral("sabbath-day"), QStringLiteral("SABBATH")},
        {QStringLiteral("scripture-general"), QStringLiteral("SCRIPTURES")},
    };
    return table;
}

// Drops spaces, punctuation and letters outside a-z, so "JESUS, THE CHRIST" becomes
// "jesusthechrist". Different spellings can fold to the same text, and a name without any such
// letter or digit folds to an empty string.
QString fold(const QString &name)
{
    QString out;
    for (const QChar c : name.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            out.append(c);
        }
    }
    return out;
}

// Book index 44, chapter 5, verse 1 gives 44005001. Chapter and verse must each stay below 1000,
// or they would run into the next field and break both the sort order and exampleText.
VerseKey verseKey(int bookIndex, int chapter, int verse)
{
    return VerseKey(bookIndex) * 1000000 + VerseKey(chapter) * 1000 + verse;
}

// Verses come back in the order the text cites them, repeats included; build sorts them and
// removes duplicates. A reference that cannot be read is skipped without affecting the others.
QList<VerseKey> entryVerses(const QString &text, const std::function<QList<int>(const QString &)> &verseCounts)
{
    static const QRegularExpression attribute(QStringLiteral("osisRef=\"([^\"]+)\""));
    QList<VerseKey> verses;
    QHash<QString, QList<int>> counts;
    // Asks for a book's verse counts once per call of entryVerses. The reference it returns points
    // into the hash, so it must not be kept across a later call that could insert another book.
    auto countsOf = [&](const QString &bookId) -> const QList<int> & {
        auto it = counts.find(bookId);
        if (it == counts.end()) {
            it = counts.insert(bookId, verseCounts(bookId));
        }
        return *it;
    };
    auto it = attribute.globalMatch(text);
    while (it.hasNext()) {
        // One osisRef attribute can hold several references separated by spaces.
        for (const QString &ref : it.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList ends = ref.split(QLatin1Char('-'));
            const auto from = osisPoint(ends[0]);
            // A reference without a hyphen is treated as a range that starts and ends at the same
            // point, so the loops below serve both forms.
            const auto to = ends.size() == 2 ? osisPoint(ends[1]) : from;
            if (!from || !to || ends.size() > 2 || to->bookId != from->bookId) {
                continue;
            }
            const QList<int> &chapters = countsOf(from->bookId);
            const int book = canonIndex().value(from->bookId);
            // A range that runs past the book's last chapter stops there, and one whose end comes
            // before its start adds nothing.
            for (int c = from->chapter; c <= to->chapter && c <= chapters.size(); ++c) {
                // For "Gen.1.26-Gen.2.3" chapter 1 gives verses 26 to 31 and chapter 2 gives 1 to
                // 3. Only the first chapter uses the start verse and only the last uses the end
                // verse; verse 0 at either end means the chapter's own limit.
                const int first = c == from->chapter && from->verse > 0 ? from->verse : 1;
                const int last = c == to->chapter && to->verse > 0 ? std::min(to->verse, chapters[c - 1]) : chapters[c - 1];
                for (int v = first; v <= last; ++v) {
                    verses.append(verseKey(book, c, v));
                }
            }
        }
    }
    return verses;
}

// A file that is not a JSON object is skipped whole, and an unreadable reference is skipped alone.
QHash<QString, QList<VerseKey>> eastonsVerses(
    const QList<QByteArray> &letterFiles, const std::function<QList<int>(const QString &)> &verseCounts)
{
    QHash<QString, QList<VerseKey>> out;
    for (const QByteArray &file : letterFiles) {
        const Json letter = parseJson(file);
        if (!letter.is_object()) {
            continue;
        }
        for (auto it = letter.begin(); it != letter.end(); ++it) {
            const QString folded = fold(qs(it.key()));
            const Json &refs = JsonRead::memberOrNull(*it, "scripture_refs");
            // The first headword with a given folded name keeps it. Since only headwords with
            // verses are stored, one that yielded none leaves the name open for a later one.
            if (folded.isEmpty() || !refs.is_array() || out.contains(folded)) {
                continue;
            }
            QList<VerseKey> verses;
            for (const Json &ref : refs) {
                const Json &text = JsonRead::memberOrNull(ref, "reference");
                if (!text.is_string()) {
                    continue;
                }
                const QString reference = qs(text.get<std::string>());
                const auto parsed = BibleReferenceParser::parse(reference, kCanonicalBooks());
                if (!parsed || !canonIndex().contains(parsed->bookId)) {
                    continue;
                }
                const QList<int> chapters = verseCounts(parsed->bookId);
                if (parsed->chapter < 1 || parsed->chapter > chapters.size()) {
                    continue;
                }
                const int book = canonIndex().value(parsed->bookId);
                const int inChapter = chapters.at(parsed->chapter - 1);
                // The missing colon in the citation itself decides that a whole chapter is meant,
                // so "Psalm 23" spreads to verses 1 to 6.
                const bool wholeChapter = !reference.contains(QLatin1Char(':'));
                const int first = wholeChapter ? 1 : parsed->verseStart;
                // Taking the larger of the two ends keeps a single verse when the parsed end lies
                // before the start, and the chapter's length bounds the result.
                const int last = wholeChapter ? inChapter : std::min(std::max(parsed->verseEnd, parsed->verseStart), inChapter);
                for (int v = std::max(first, 1); v <= last; ++v) {
                    verses.append(verseKey(book, parsed->chapter, v));
                }
            }
            if (!verses.isEmpty()) {
                out.insert(folded, std::move(verses));
            }
        }
    }
    return out;
}

namespace {

// A topic that found verses. Its position in the kept list is the index used by the link maps, the
// layout and the output.
struct CloudTopic
{
    QString id;
    QString name;
    std::vector<VerseKey> verses; // sorted, distinct
};

// Places the topics by simulated forces, then respaces them by rank. `shared` must hold each link
// in both rows with the same count, because the attraction loop reads a link only from its lower
// index.
std::vector<CloudVec> layoutCloud(int count, const std::vector<std::map<int, int>> &shared)
{
    SeededRandom random(kLayoutSeed);
    std::vector<CloudVec> p(static_cast<size_t>(count));
    for (CloudVec &v : p) {
        // The braces fix the order in which x, y and z draw their numbers, which keeps the
        // starting positions repeatable for the seed. Each coordinate starts between -100 and 100.
        v = {random.nextDouble() * 200 - 100, random.nextDouble() * 200 - 100, random.nextDouble() * 200 - 100};
    }
    // Starting at 1 keeps the logarithm used as divisor below above zero.
    int strongest = 1;
    for (const auto &row : shared) {
        for (const auto &[other, n] : row) {
            strongest = std::max(strongest, n);
        }
    }
    // The distance at which the strongest link and the repulsion of its two ends balance: the push
    // is k * k / d and the pull d * d / k, equal at d = 30. Weaker links settle further apart.
    const double k = 30.0;
    std::vector<CloudVec> move(static_cast<size_t>(count));
    for (int step = 0; step < kLayoutSteps; ++step) {
        // The longest move allowed in a step: 40.5 at first, 20.5 halfway and 0.6 in the last
        // step. Large early moves untangle the cloud and small late ones let it settle.
        const double temperature = 40.0 * (1.0 - double(step) / kLayoutSteps) + 0.5;
        std::fill(move.begin(), move.end(), CloudVec{});
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                const double dx = p[i].x - p[j].x, dy = p[i].y - p[j].y, dz = p[i].z - p[j].z;
                // The floor avoids a division by zero when two topics sit on the same point.
                const double d2 = std::max(dx * dx + dy * dy + dz * dz, 0.01);
                const double f = k * k / d2;
                move[i].x += dx * f, move[i].y += dy * f, move[i].z += dz * f;
                move[j].x -= dx * f, move[j].y -= dy * f, move[j].z -= dz * f;
            }
        }
        for (int i = 0; i < count; ++i) {
            for (const auto &[j, n] : shared[size_t(i)]) {
                // The link was already handled from the other end; applying it again would double
                // its pull.
                if (j <= i) {
                    continue;
                }
                const double dx = p[i].x - p[j].x, dy = p[i].y - p[j].y, dz = p[i].z - p[j].z;
                const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
                // The logarithm keeps a few very large overlaps from dominating. With a strongest
                // count of 7, a single shared verse weighs log 2 / log 8, a third of the full
                // pull.
                const double weight = std::log(1.0 + n) / std::log(1.0 + strongest);
                const double f = d / k * weight;
                move[i].x -= dx * f, move[i].y -= dy * f, move[i].z -= dz * f;
                move[j].x += dx * f, move[j].y += dy * f, move[j].z += dz * f;
            }
            // A pull toward the centre keeps topics without neighbours in the cloud.
            move[i].x -= p[i].x * 0.02, move[i].y -= p[i].y * 0.02, move[i].z -= p[i].z * 0.02;
        }
        // Positions change only after all forces of the step are summed, so each force is measured
        // from the same state. The move keeps its direction and is shortened to the temperature if
        // longer.
        for (int i = 0; i < count; ++i) {
            const double length = std::sqrt(move[i].x * move[i].x + move[i].y * move[i].y + move[i].z * move[i].z);
            if (length > 0) {
                const double s = std::min(length, temperature) / length;
                p[i].x += move[i].x * s, p[i].y += move[i].y * s, p[i].z += move[i].z * s;
            }
        }
    }
    CloudVec centre;
    for (const CloudVec &v : p) {
        centre.x += v.x / count, centre.y += v.y / count, centre.z += v.z / count;
    }
    // The forces leave a dense core of the much-cited topics and a loose rim of the rest;
    // spreading the distances by rank to an even ball (each topic keeps its direction and
    // its place in the order from the centre) gives every sphere room in the overview.
    std::vector<int> byDistance(static_cast<size_t>(count));
    std::vector<double> lengths(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CloudVec &v = p[size_t(i)];
        v = {v.x - centre.x, v.y - centre.y, v.z - centre.z};
        lengths[size_t(i)] = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        byDistance[size_t(i)] = i;
    }
    // Equal distances fall back to the index, which makes the ranking, and so the layout,
    // independent of how the sort treats ties.
    std::sort(byDistance.begin(), byDistance.end(),
        [&](int a, int b) { return lengths[size_t(a)] != lengths[size_t(b)] ? lengths[size_t(a)] < lengths[size_t(b)] : a < b; });
    // Sets the ball's outer radius, about 325.5, so that the rank at 95 percent lands on
    // kCloudExtent.
    const double outer = kCloudExtent / std::cbrt(0.95);
    for (int rank = 0; rank < count; ++rank) {
        const int i = byDistance[size_t(rank)];
        CloudVec &v = p[size_t(i)];
        const double length = lengths[size_t(i)];
        // A ball's volume grows with the cube of its radius, so the cube root of the rank share
        // spreads topics evenly. The middle rank lands at about 258, well beyond half the radius.
        const double target = outer * std::cbrt((rank + 0.5) / count);
        // A topic exactly at the centre has no direction to be moved along and stays there.
        const double s = length > 1e-9 ? target / length : 0.0;
        v = {v.x * s, v.y * s, v.z * s};
    }
    return p;
}

double rounded(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// Unpacks a verse key, so 44005001 becomes "44:5:1". The first number is the position in the
// asset's "books" list, counted from 0.
QString exampleText(VerseKey key)
{
    return QStringLiteral("%1:%2:%3").arg(key / 1000000).arg((key / 1000) % 1000).arg(key % 1000);
}

// A built-in name in catalogue order ("Moses, Life of", "Wife, The") names the entry of
// its first part.
QString catalogueName(const QString &name)
{
    for (const QLatin1String tail : {QLatin1String(", Life of"), QLatin1String(", The")}) {
        if (name.endsWith(tail, Qt::CaseInsensitive)) {
            return name.left(name.size() - tail.size());
        }
    }
    return name;
}

// "See <ref target="Nave:GOD">GOD</ref>, FATHERHOOD OF": the entry, and the sub-entry
// when an upper-case heading follows the reference.
struct SeeTarget
{
    QString key;
    QString sub;
};

// A reference without a heading after it leaves `sub` empty, which textOf reads as the whole
// entry. When several headings follow, separated by commas, only the first is kept.
QList<SeeTarget> seeTargets(const QString &text)
{
    static const QRegularExpression see(QStringLiteral("<ref target=\"Nave:([^\"]+)\">[^<]*</ref>(?:, ([A-Z][A-Z ,'\\-]*[A-Z]))?"));
    QList<SeeTarget> out;
    auto it = see.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        out.append({match.captured(1).trimmed(), match.captured(2).section(QLatin1Char(','), 0, 0).trimmed()});
    }
    return out;
}

// The sub-entries of Nave's entries ("<lb/>→ OF CHRIST ..." under BLOOD, up to the next
// "<lb/>→"), by the folded names they give with their entry's key in either order
// ("bloodofchrist", "falseprophets" from PROPHETS / FALSE), and the entries a "See"
// names.
struct NavesHeadings
{
    // The section's raw text, its heading line included, and the label that build reports for it.
    struct Part
    {
        QString text;
        // "BLOOD, OF CHRIST"
        QString where;
    };
    QHash<QString, Part> subEntries;
    // Entries by key, and by the key before its gloss ("EUCHARIST" for
    // "EUCHARIST (THE LORD'S SUPPER)", "JESUS" for "JESUS, THE CHRIST") for a "See" no
    // key answers exactly, when only one key has that start ("MINISTER" stays open
    // between "MINISTER, CHRISTIAN" and "MINISTER, CIVIL").
    QHash<QString, QList<const NavesEntry *>> byKey;
    QHash<QString, QList<const NavesEntry *>> byGlossedKey;
    // Every section of an entry by its folded heading, any case, for a "See" to name.
    QHash<const NavesEntry *, QHash<QString, QString>> sections;

    // Keeps pointers to the given entries, so the list must outlive this object and stay
    // unchanged. In build both hold, since the list is the caller's and is only read.
    explicit NavesHeadings(const QList<NavesEntry> &entries)
    {
        static const QRegularExpression heading(QStringLiteral("<lb/>→ ([^<\n]*)"));
        for (const NavesEntry &entry : entries) {
            byKey[entry.key].append(&entry);
            static const QRegularExpression gloss(QStringLiteral(" \\(|, "));
            // "MINISTER, CHRISTIAN" is filed under "MINISTER"; a key without a gloss is not filed
            // here at all.
            if (const qsizetype at = entry.key.indexOf(gloss); at > 0) {
                byGlossedKey[entry.key.left(at)].append(&entry);
            }
            auto it = heading.globalMatch(entry.text);
            while (it.hasNext()) {
                const auto match = it.next();
                const QString head = match.captured(1).section(QLatin1Char(','), 0, 0).trimmed();
                const qsizetype next = entry.text.indexOf(QStringLiteral("<lb/>→"), match.capturedEnd());
                // A section runs to the next arrow heading, or to the end of the entry when it is
                // the last one.
                const QString text = entry.text.mid(match.capturedStart(), next < 0 ? -1 : next - match.capturedStart());
                if (head.isEmpty() || head.startsWith(QStringLiteral("See"), Qt::CaseInsensitive)) {
                    continue;
                }
                // A repeated heading replaces the earlier section here, whereas subEntries below
                // keeps the first holder of a name.
                sections[&entry].insert(fold(head), text);
                // Only upper-case headings are sub-entries; the lower-case lines are rows of
                // the entry itself ("Is the life", "Forbidden to be used as food").
                if (head != head.toUpper()) {
                    continue;
                }
                const Part part{text, entry.key + QStringLiteral(", ") + head};
                for (const QString &name : {fold(entry.key + head), fold(head + entry.key)}) {
                    if (!subEntries.contains(name)) {
                        subEntries.insert(name, part);
                    }
                }
            }
        }
    }

    // The text a "See" names: the whole entry, or its sub-entry; empty when neither is there.
    QString textOf(const SeeTarget &see) const
    {
        QString out;
        // An exact key wins over a glossed one, and entries that share a key have their texts
        // joined. The check for one key also passes on an empty list, which then simply gives an
        // empty text.
        QList<const NavesEntry *> named = byKey.value(see.key);
        if (named.isEmpty()) {
            named = byGlossedKey.value(see.key);
            const bool oneKey
                = std::all_of(named.cbegin(), named.cend(), [&](const NavesEntry *e) { return e->key == named.first()->key; });
            if (!oneKey) {
                return {};
            }
        }
        for (const NavesEntry *entry : named) {
            out += see.sub.isEmpty() ? entry->text : sections.value(entry).value(fold(see.sub));
        }
        return out;
    }
};

} // namespace

// Topics keep their given order in the asset. Each report list is filled along the way, and a
// topic followed through a "See" appears both in bySee and in the list of its first match.
Output build(const QList<BuiltInTopicName> &topics, const QList<NavesEntry> &entries,
    const std::function<QList<int>(const QString &)> &verseCounts, const QList<QByteArray> &eastonsLetterFiles)
{
    const QHash<QString, QList<VerseKey>> eastons = eastonsVerses(eastonsLetterFiles, verseCounts);
    Output out;
    QHash<QString, QList<const NavesEntry *>> byFolded;
    QHash<QString, QList<const NavesEntry *>> byKey;
    for (const NavesEntry &entry : entries) {
        byFolded[fold(entry.key)].append(&entry);
        byKey[entry.key].append(&entry);
    }
    QHash<QString, QString> aliasOf;
    QSet<QString> topicIds;
    for (const BuiltInTopicName &topic : topics) {
        topicIds.insert(topic.id);
    }
    // An alias is reported when either side is missing. One that is valid but not needed, because
    // the topic's name already finds an entry, is not reported.
    for (const auto &[id, entry] : aliases()) {
        aliasOf.insert(id, entry);
        if (!topicIds.contains(id) || !byKey.contains(entry)) {
            out.unusedAliases.append(id + QStringLiteral(" → ") + entry);
        }
    }

    const NavesHeadings headings(entries);
    auto versesOf = [&](const QStringList &texts) {
        std::vector<VerseKey> verses;
        for (const QString &text : texts) {
            for (VerseKey key : entryVerses(text, verseCounts)) {
                verses.push_back(key);
            }
        }
        return verses;
    };
    std::vector<CloudTopic> kept;
    for (const BuiltInTopicName &topic : topics) {
        const QString folded = fold(catalogueName(topic.name));
        QStringList texts;
        std::vector<VerseKey> verses;
        // Points at the report list for the source that was found. Nothing is appended until the
        // topic is known to have verses, so a topic without any appears only in `unmatched`.
        QStringList *matchedBy = nullptr;
        QString how = topic.id;
        // The first source that matches is final: a named entry, then an alias, then a sub-entry,
        // then an Easton's article. If a matched Nave's entry yields no verses, only its "See"
        // references are tried, not the later sources.
        if (const auto named = byFolded.constFind(folded); named != byFolded.constEnd()) {
            for (const NavesEntry *entry : *named) {
                texts.append(entry->text);
            }
            matchedBy = &out.byName;
        } else if (aliasOf.contains(topic.id) && byKey.contains(aliasOf.value(topic.id))) {
            for (const NavesEntry *entry : byKey.value(aliasOf.value(topic.id))) {
                texts.append(entry->text);
            }
            matchedBy = &out.byAlias;
            how += QStringLiteral(" → ") + aliasOf.value(topic.id);
        } else if (const auto part = headings.subEntries.constFind(folded); part != headings.subEntries.constEnd()) {
            texts.append(part->text);
            matchedBy = &out.bySubEntry;
            how += QStringLiteral(" → ") + part->where;
        } else if (const auto article = eastons.constFind(folded); article != eastons.constEnd()) {
            verses.assign(article->cbegin(), article->cend());
            matchedBy = &out.byEastons;
        }
        // Easton's articles arrive with their verses already expanded, so only the Nave's sources
        // have text to read here.
        if (matchedBy && verses.empty()) {
            verses = versesOf(texts);
            // An entry that only points elsewhere ("See JESUS") takes the verses of what it
            // points to, one step deep.
            if (verses.empty()) {
                QStringList followed;
                QStringList targets;
                for (const QString &text : texts) {
                    for (const SeeTarget &see : seeTargets(text)) {
                        if (const QString found = headings.textOf(see); !found.isEmpty()) {
                            targets.append(found);
                            followed.append(see.sub.isEmpty() ? see.key : see.key + QStringLiteral(", ") + see.sub);
                        }
                    }
                }
                verses = versesOf(targets);
                if (!verses.empty()) {
                    out.bySee.append(topic.id + QStringLiteral(" → ") + followed.join(QStringLiteral("; ")));
                }
            }
        }
        if (!matchedBy || verses.empty()) {
            out.unmatched.append(topic.id);
            continue;
        }
        matchedBy->append(matchedBy == &out.byName || matchedBy == &out.byEastons ? topic.id : how);
        // The sort must come first, because unique removes only neighbouring repeats. Distinct
        // verses are also what lets the counting below treat each topic as holding a verse once.
        std::sort(verses.begin(), verses.end());
        verses.erase(std::unique(verses.begin(), verses.end()), verses.end());
        kept.push_back(CloudTopic{topic.id, topic.name, std::move(verses)});
    }

    // Shared verses of every pair, counted through the verses each topic holds.
    const int count = int(kept.size());
    // Inverting topics to verses means only topics that meet in a verse are paired, instead of
    // comparing each topic with all others.
    std::map<VerseKey, std::vector<int>> holders;
    for (int i = 0; i < count; ++i) {
        for (VerseKey key : kept[size_t(i)].verses) {
            holders[key].push_back(i);
        }
    }
    std::vector<std::map<int, int>> shared(static_cast<size_t>(count));
    std::vector<std::map<int, std::vector<VerseKey>>> examples(static_cast<size_t>(count));
    std::set<VerseKey> backbone;
    for (const auto &[key, list] : holders) {
        backbone.insert(key);
        // Both directions of a pair are counted, so a verse held by topics 0, 2 and 5 adds one to
        // six entries. This makes `shared` symmetric.
        for (size_t a = 0; a < list.size(); ++a) {
            for (size_t b = 0; b < list.size(); ++b) {
                if (a == b) {
                    continue;
                }
                ++shared[size_t(list[a])][list[b]];
                auto &sample = examples[size_t(list[a])][list[b]];
                if (sample.size() < kExampleLimit) {
                    sample.push_back(key); // the map walks verses in canonical order
                }
            }
        }
    }

    // The layout over the twelve strongest neighbours of each topic, as drawn.
    std::vector<std::vector<std::pair<int, int>>> strongest(static_cast<size_t>(count));
    std::vector<std::map<int, int>> drawn(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto &list = strongest[size_t(i)];
        for (const auto &[j, n] : shared[size_t(i)]) {
            list.emplace_back(j, n);
        }
        // Sorting before the cut keeps the highest counts, and ties go by topic id so that the
        // choice does not depend on topic order.
        std::sort(list.begin(), list.end(), [&](const auto &a, const auto &b) {
            return a.second != b.second ? a.second > b.second : kept[size_t(a.first)].id < kept[size_t(b.first)].id;
        });
        if (list.size() > kNeighbourLimit) {
            list.resize(kNeighbourLimit);
        }
        // A topic can be among another's twelve strongest without the reverse being true. Writing
        // both directions gives layoutCloud the symmetric links it needs, while the neighbour
        // lists in the asset stay one-sided.
        for (const auto &[j, n] : list) {
            drawn[size_t(i)][j] = n;
            drawn[size_t(j)][i] = n;
        }
    }
    const std::vector<CloudVec> positions = layoutCloud(count, drawn);

    Json topicList = Json::array();
    for (int i = 0; i < count; ++i) {
        const CloudTopic &topic = kept[size_t(i)];
        Json nb = Json::array();
        for (const auto &[j, n] : strongest[size_t(i)]) {
            Json sample = Json::array();
            for (VerseKey key : examples[size_t(i)][j]) {
                sample.push_back(ss(exampleText(key)));
            }
            // Nave's verses are a theologian's citations: all of them count as cited.
            nb.push_back(Json{ss(kept[size_t(j)].id), n, n, std::move(sample)});
        }
        const int verses = int(topic.verses.size());
        const CloudVec &p = positions[size_t(i)];
        topicList.push_back(Json{{"id", ss(topic.id)}, {"name", ss(topic.name)}, {"n", verses}, {"g", verses},
            {"p", {rounded(p.x), rounded(p.y), rounded(p.z)}}, {"nb", std::move(nb)}});
    }
    Json books = Json::array();
    // The order must stay that of canonIndex, since the examples name books by position only.
    for (const SourceBook &book : BookCodes::canonBooks()) {
        books.push_back(Json{ss(book.id), ss(book.name)});
    }
    // "verses" counts the distinct verses over all kept topics, so a verse cited by several topics
    // counts once.
    out.asset = Json{{"topics", std::move(topicList)}, {"books", std::move(books)}, {"verses", int(backbone.size())}};
    return out;
}

} // namespace TopicCloudGenerator
