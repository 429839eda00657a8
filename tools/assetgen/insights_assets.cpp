/*
 * Makes one JSON file for each canon book, holding its topic links by verse and its commentary
 * coverage. generate reads and converts the confession documents and hands them with the
 * commentaries to build. There spread and addCommentary fill one BookCoverage per book, bookJson
 * writes it, and the application's own parser must read it back equal to expected. Only after all
 * books pass does generate write files and the manifest section. The coverage is kept in sorted
 * maps and sets, so the order of links does not depend on the order of the documents, while the
 * order of the commentaries fixes the row and bit numbers.
 */
#include "insights_assets.h"

#include "book_codes.h"
#include "source_files.h"
#include "topic_cloud_generator.h"

#include "data/default_topics.h"
#include "services/commentary/catalog_periods.h"
#include "services/insights/book_insights_index.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <map>
#include <set>
#include <stdexcept>

namespace InsightsAssets {

namespace {

const QString kFolder = QStringLiteral("assets/insights/");

// Folded name or alias -> built-in topic id.
const QHash<QString, QString> &topicIdsByFold()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> byName;
        QHash<QString, QString> byFold;
        for (const BuiltInTopicName &topic : builtInTopicNames()) {
            byName.insert(topic.name, topic.id);
            byFold.insert(TopicCloudGenerator::fold(topic.name), topic.id);
        }
        for (const auto &[alias, name] : aliases()) {
            const auto found = byName.constFind(name);
            if (found == byName.constEnd()) {
                // Stops the run on a misspelt or renamed topic, which would otherwise turn up only
                // as an unmatched title.
                throw std::runtime_error(("insights alias names no built-in topic: " + name).toStdString());
            }
            byFold.insert(alias, *found);
        }
        return byFold;
    }();
    return table;
}

// Drops at most one of the words, the first in the list that fits, so a longer form must stand
// before its own beginning. With "Of" ahead of "Of the", "Of the Law of God" would leave "the Law
// of God" and miss the alias "lawofgod". The space in the test keeps a word such as "Offices"
// whole.
QString dropLeading(QString text, const QStringList &words)
{
    text = text.trimmed();
    for (const QString &word : words) {
        if (text.startsWith(word + QLatin1Char(' '), Qt::CaseInsensitive)) {
            return text.mid(word.size() + 1).trimmed();
        }
    }
    return text;
}

const QRegularExpression &definingQuestion()
{
    // The question must be the whole text and end in a question mark. The group is lazy, so blanks
    // before the mark are not captured: "What is sin ?" gives "sin".
    static const QRegularExpression re(
        QStringLiteral("^\\s*What\\s+(?:is|are)\\s+(.+?)\\s*\\?\\s*$"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

using VerseTopics = std::map<int, std::map<int, std::set<QString>>>; // chapter -> verse -> topic ids

// What one book gathers from all documents and commentaries before it is written.
struct BookCoverage
{
    VerseTopics topics;
    // Chapter, verse, then a mask in which bit i stands for rows[i]. A verse covered by rows 0 and
    // 2 has 1 + 4 = 5.
    std::map<int, std::map<int, qint64>> bits;
    // Chapter, verse, century, then the number of commentaries from that century that cover the
    // verse.
    std::map<int, std::map<int, std::map<int, int>>> centuries;
    // Commentary id and its number of passages in this book. The position is also the bit number,
    // so rows must not be sorted or removed once bits are set.
    QList<QPair<QString, int>> rows;
    // The sum of the passages over all rows.
    int notes = 0;
};

// Spreads a proof over the verses it cites; answers the links added.
int spread(const ConfessionProofText &proof, const QString &topicId, const ConfessionVerseCounts &verseCounts,
    std::map<QString, BookCoverage> &books, QStringList &notes)
{
    if (proof.bookId.isEmpty() || proof.chapterStart < 1) {
        return 0; // the converter already lists what it could not read
    }
    const QList<int> counts = verseCounts(proof.bookId);
    const int last = proof.chapterEnd.value_or(proof.chapterStart);
    int added = 0;
    bool outside = false;
    for (int chapter = proof.chapterStart; chapter <= last; ++chapter) {
        // The chapters before this one keep their links: a proof for chapters 27 to 29 of a book
        // with 28 links 27 and 28 and gives one note.
        if (chapter > counts.size()) {
            outside = true;
            break;
        }
        const int verses = counts[chapter - 1];
        // A first verse beyond its chapter would match nothing and leave no trace, so it is noted.
        if (chapter == proof.chapterStart && proof.verseStart && *proof.verseStart > verses) {
            outside = true;
        }
        for (int verse = 1; verse <= verses; ++verse) {
            if (proof.matchesVerse(proof.bookId, chapter, verse)) {
                // Only a new pair of verse and topic counts. If one proof links three verses and a
                // second cites one of them again for the same topic, the second adds 0.
                added += books[proof.bookId].topics[chapter][verse].insert(topicId).second ? 1 : 0;
            }
        }
    }
    if (outside) {
        notes.append(QStringLiteral("%1: outside the common numbering, skipped").arg(proof.citation));
    }
    return added;
}

// Adds one commentary to each book it has passages for. The verses are gathered in sets first, so
// two passages of one commentary on the same verse count as one commentator there, while both
// count as passages.
void addCommentary(const BuiltCommentary &commentary, std::map<QString, BookCoverage> &books)
{
    const std::optional<int> century = catalogPeriodCenturyNumber(commentary.spec.period);
    std::map<QString, std::map<int, std::set<int>>> covered; // book -> chapter -> verses
    std::map<QString, int> passages;
    for (const CommentaryPassage &passage : commentary.passages) {
        // Passages without a book or with a verse below 1 count nowhere, not even in the number of
        // passages.
        if (!passage.book || passage.verse < 1) {
            continue;
        }
        passages[passage.book->id] += 1;
        // A last verse below the first, such as 0, still covers the first verse.
        for (int verse = passage.verse; verse <= std::max(passage.verse, passage.lastVerse); ++verse) {
            covered[passage.book->id][passage.chapter].insert(verse);
        }
    }
    for (const auto &[bookId, chapters] : covered) {
        BookCoverage &book = books[bookId];
        // Taken before the append, so it is the index of the row added next. Commentaries without
        // passages in a book take no row and no bit there.
        const int row = int(book.rows.size());
        book.rows.append({commentary.spec.id, passages[bookId]});
        book.notes += passages[bookId];
        for (const auto &[chapter, verses] : chapters) {
            for (const int verse : verses) {
                // The mask has 64 bits. Later rows still stand in byAuthor and count by century,
                // but no bit names them.
                if (row < 64) {
                    book.bits[chapter][verse] |= qint64(1) << row;
                }
                // A period that gives no century leaves out only the count by century; the row and
                // its bits are kept.
                if (century) {
                    book.centuries[chapter][verse][*century] += 1;
                }
            }
        }
    }
}

// JSON object keys are strings, so chapter, verse and century numbers are written as text. Calls
// nest, one for each level of the map, and an empty map gives an empty object.
template<typename T, typename F>
Json numericKeys(const std::map<int, T> &map, F &&value)
{
    Json object = Json::object();
    for (const auto &[key, item] : map) {
        object[std::to_string(key)] = value(item);
    }
    return object;
}

// Must be changed together with expected, which builds the same content in the decoder's types.
// The ids come from a sorted set, so both list a verse's links in the same order.
Json bookJson(const BookCoverage &book)
{
    Json topics = numericKeys(book.topics, [](const auto &verses) {
        return numericKeys(verses, [](const std::set<QString> &ids) {
            Json list = Json::array();
            for (const QString &id : ids) {
                list.push_back(Json::array({ss(id), "c"}));
            }
            return list;
        });
    });
    Json byAuthor = Json::array();
    for (const auto &[id, notes] : book.rows) {
        byAuthor.push_back(Json::array({ss(id), notes}));
    }
    Json commentary{{"byAuthor", std::move(byAuthor)},
        {"authorBits", numericKeys(book.bits, [](const auto &verses) { return numericKeys(verses, [](qint64 bits) { return bits; }); })},
        {"byVerse",
            numericKeys(book.centuries,
                [](const auto &verses) {
                    return numericKeys(
                        verses, [](const std::map<int, int> &counts) { return numericKeys(counts, [](int n) { return n; }); });
                })},
        {"total", book.rows.size()}};
    // A book without commentaries has total 0 and no "notes" key.
    if (!book.rows.isEmpty()) {
        commentary["notes"] = book.notes;
    }
    return Json{{"topics", std::move(topics)}, {"commentary", std::move(commentary)}};
}

// What the application's decoder must give back for the book.
BookInsightsIndex::Parsed expected(const BookCoverage &book)
{
    BookInsightsIndex::Parsed parsed;
    for (const auto &[chapter, verses] : book.topics) {
        for (const auto &[verse, ids] : verses) {
            QList<VerseTopicLink> &links = parsed.topics[chapter][verse];
            for (const QString &id : ids) {
                links.append({id, QStringLiteral("c")});
            }
        }
    }
    BookCommentary &commentary = parsed.commentary;
    commentary.total = int(book.rows.size());
    for (const auto &[id, notes] : book.rows) {
        commentary.byAuthor.append({id, notes});
    }
    for (const auto &[chapter, verses] : book.bits) {
        for (const auto &[verse, bits] : verses) {
            commentary.authorBits[chapter][verse] = bits;
        }
    }
    for (const auto &[chapter, verses] : book.centuries) {
        for (const auto &[verse, counts] : verses) {
            for (const auto &[century, n] : counts) {
                commentary.byVerse[chapter][verse][century] = n;
            }
        }
    }
    return parsed;
}

// Returns the links and sets *verses to the number of verses that have any, so the pointer must
// not be null. A verse enters the map only together with a topic, so none is counted empty.
int linkCount(const VerseTopics &topics, int *verses)
{
    int links = 0;
    *verses = 0;
    for (const auto &[chapter, byVerse] : topics) {
        for (const auto &[verse, ids] : byVerse) {
            links += int(ids.size());
            *verses += 1;
        }
    }
    return links;
}

} // namespace

// The first of each pair must be in folded form, the second spelt just like the built-in name. "Of
// Christ the Mediator" loses "Of", folds to "christthemediator" and finds "Christology". Several
// aliases may lead to the same topic, as both forms of the church do.
const QList<QPair<QString, QString>> &aliases()
{
    // Folded title (leading "Of the", "Of", "The" or article dropped) -> built-in topic name.
    static const QList<QPair<QString, QString>> table{
        {QStringLiteral("holyscripture"), QStringLiteral("Scripture, Doctrine Of")},
        {QStringLiteral("godandoftheholytrinity"), QStringLiteral("Trinity")},
        {QStringLiteral("godseternaldecree"), QStringLiteral("Predestination")},
        {QStringLiteral("creation"), QStringLiteral("Creation / Evolution")},
        {QStringLiteral("thefallofmanofsinandofthepunishmentthereof"), QStringLiteral("Original Sin")},
        {QStringLiteral("fallofmanofsinandofthepunishmentthereof"), QStringLiteral("Original Sin")},
        {QStringLiteral("godscovenantwithman"), QStringLiteral("Covenants")},
        {QStringLiteral("christthemediator"), QStringLiteral("Christology")},
        {QStringLiteral("savingfaith"), QStringLiteral("Faith")},
        {QStringLiteral("repentanceuntolife"), QStringLiteral("Repentance")},
        {QStringLiteral("perseveranceofthesaints"), QStringLiteral("Perseverance")},
        {QStringLiteral("assuranceofgraceandsalvation"), QStringLiteral("Assurance")},
        {QStringLiteral("lawofgod"), QStringLiteral("Ten Commandments")},
        {QStringLiteral("christianlibertyandlibertyofconscience"), QStringLiteral("Christian Liberty")},
        {QStringLiteral("religiousworshipandthesabbathday"), QStringLiteral("Worship")},
        {QStringLiteral("lawfuloathsandvows"), QStringLiteral("Oaths and Vows")},
        {QStringLiteral("civilmagistrate"), QStringLiteral("Government")},
        {QStringLiteral("marriageanddivorce"), QStringLiteral("Marriage")},
        {QStringLiteral("churchcensures"), QStringLiteral("Church Discipline")},
        {QStringLiteral("lastjudgment"), QStringLiteral("Judgment")},
        {QStringLiteral("stateofmenafterdeathandoftheresurrectionofthedead"), QStringLiteral("Resurrection")},
        {QStringLiteral("godsworksofprovidence"), QStringLiteral("Providence")},
        {QStringLiteral("visiblechurch"), QStringLiteral("Church")},
        {QStringLiteral("invisiblechurch"), QStringLiteral("Church")},
        {QStringLiteral("faithinjesuschrist"), QStringLiteral("Faith")},
        {QStringLiteral("truefaith"), QStringLiteral("Faith")},
        {QStringLiteral("sacrament"), QStringLiteral("Sacraments")},
        {QStringLiteral("sin"), QStringLiteral("Sin and Sinners")},
    };
    return table;
}

// Empty when neither a topic name nor an alias fits.
QString topicForChapterTitle(const QString &title)
{
    const QString subject = dropLeading(title, {QStringLiteral("Of the"), QStringLiteral("Of"), QStringLiteral("The")});
    return topicIdsByFold().value(TopicCloudGenerator::fold(subject));
}

// Lets build tell a question of another form, which it passes over in silence, from a defining one
// with an unknown subject, which it lists as unmatched. topicForQuestion answers both with an
// empty id.
bool isDefiningQuestion(const QString &question)
{
    return definingQuestion().match(question).hasMatch();
}

QString topicForQuestion(const QString &question)
{
    const QRegularExpressionMatch match = definingQuestion().match(question);
    if (!match.hasMatch()) {
        return {};
    }
    // "What is a sacrament?" gives "a sacrament", then "sacrament", which the alias table leads to
    // "Sacraments".
    const QString subject = dropLeading(match.captured(1), {QStringLiteral("the"), QStringLiteral("a"), QStringLiteral("an")});
    return topicIdsByFold().value(TopicCloudGenerator::fold(subject));
}

// Works in memory only and touches no file. Throws if an alias has no topic or a book does not
// read back as written.
Output build(const Inputs &inputs)
{
    Output out;
    std::map<QString, BookCoverage> books;
    for (const Document &item : inputs.documents) {
        const bool catechism = item.spec.shape == ConfessionInputShape::questions;
        const bool confession = item.spec.shape == ConfessionInputShape::chapters;
        // Documents of other shapes are left out altogether, without an entry in linksPerDocument.
        if (!catechism && !confession) {
            continue;
        }
        int links = 0;
        bool anyProof = false;
        for (const ConfessionChapter &chapter : item.document.chapters) {
            if (confession) {
                const QString topicId = topicForChapterTitle(chapter.title);
                if (topicId.isEmpty()) {
                    out.unmatched.append(item.spec.id + QStringLiteral(": ") + chapter.title);
                } else {
                    out.matched.append({item.spec.id, chapter.title, topicId});
                }
                // The sections are walked even when the title has no topic, so that anyProof tells
                // whether the document has proof texts and not whether its titles matched.
                for (const ConfessionSection &section : chapter.sections) {
                    anyProof = anyProof || !section.proofTexts.isEmpty();
                    if (!topicId.isEmpty()) {
                        for (const ConfessionProofText &proof : section.proofTexts) {
                            links += spread(proof, topicId, inputs.verseCounts, books, out.notes);
                        }
                    }
                }
                continue;
            }
            for (const ConfessionSection &section : chapter.sections) {
                // Looked at before the question is tested, for the same reason as in the
                // confessions.
                anyProof = anyProof || !section.proofTexts.isEmpty();
                if (!isDefiningQuestion(section.title)) {
                    continue;
                }
                const QString topicId = topicForQuestion(section.title);
                if (topicId.isEmpty()) {
                    out.unmatched.append(item.spec.id + QStringLiteral(": ") + section.title);
                    continue;
                }
                out.matched.append({item.spec.id, section.title, topicId});
                for (const ConfessionProofText &proof : section.proofTexts) {
                    links += spread(proof, topicId, inputs.verseCounts, books, out.notes);
                }
            }
        }
        // A count of 0 means there were proof texts but no new link; a document without any gets
        // the words instead. A link that an earlier document already made counts for that one
        // only, so these numbers depend on the order of the documents.
        out.linksPerDocument[ss(item.spec.id)] = anyProof ? Json(links) : Json("no proof texts");
    }
    for (const BuiltCommentary &commentary : inputs.commentaries) {
        addCommentary(commentary, books);
    }

    for (const SourceBook &book : BookCodes::canonBooks()) {
        // The lookup adds an empty coverage for a book that has none, so a file is made for each
        // canon book. Coverage gathered under an id outside the canon is not written.
        const BookCoverage &coverage = books[book.id];
        const QByteArray bytes = toJsonBytes(bookJson(coverage));
        const BookInsightsIndex::Parsed back = BookInsightsIndex::parse(QString::fromUtf8(bytes));
        const BookInsightsIndex::Parsed want = expected(coverage);
        // Compares the topics and the commentary part with what the decoder gives, and throws at
        // the first book that differs.
        if (back.topics != want.topics || !(back.commentary == want.commentary)) {
            throw std::runtime_error(("insights: " + book.id + " does not read back as written").toStdString());
        }
        int verses = 0;
        const int links = linkCount(coverage.topics, &verses);
        out.perBook[ss(book.id)] = Json{{"links", links}, {"verses", verses}, {"commentators", coverage.rows.size()}};
        out.files.append({kFolder + book.id + QStringLiteral(".json"), bytes});
    }
    return out;
}

QStringList generate(const QString &dataFolder, const QList<BuiltCommentary> &commentaries, const ConfessionVerseCounts &verseCounts,
    AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    QElapsedTimer timer;
    timer.start();
    Inputs inputs;
    inputs.commentaries = commentaries;
    inputs.verseCounts = verseCounts;
    Json sourceInputs = Json::array();
    QStringList skipped;
    const QDir data(dataFolder);
    // An empty path would make QDir mean the current folder, which exists, so it is tested on its
    // own.
    if (!dataFolder.isEmpty() && data.exists()) {
        for (const ConfessionDocumentSpec &spec : ConfessionDocuments::specs()) {
            const std::optional<QList<ConfessionInputFile>> files = ConfessionDocuments::readInputs(spec, dataFolder);
            // A document whose inputs are not there is passed over; the others still give their
            // links.
            if (!files) {
                continue;
            }
            for (const ConfessionInputFile &file : *files) {
                sourceInputs.push_back(Json{{"path", ss(file.path)}, {"sha256", ss(SourceFiles::sha256(file.bytes))}});
            }
            inputs.documents.append({spec, ConfessionDocuments::convert(spec, *files, verseCounts).document});
        }
    }
    // Not an error: the files are still written, with the commentary part and no topic links. The
    // caller gets the message in the returned list.
    if (inputs.documents.isEmpty()) {
        skipped.append(QStringLiteral("insights topics: shared data confessions absent"));
    }
    // All books are built and checked before the first file is written, so a failure in here
    // leaves the output folder as it was.
    const Output out = build(inputs);
    qint64 bytes = 0;
    for (const auto &[path, content] : out.files) {
        bytes += writer.writeFile(path, content);
    }

    Json aliasTable = Json::object();
    for (const auto &[alias, name] : aliases()) {
        aliasTable[ss(alias)] = ss(name);
    }
    Json matched = Json::array();
    for (const MatchedTitle &title : out.matched) {
        matched.push_back(Json{{"document", ss(title.document)}, {"title", ss(title.title)}, {"topic", ss(title.topicId)}});
    }
    Json hosted = Json::array();
    for (const BuiltCommentary &commentary : commentaries) {
        // The same lookup as in addCommentary, so a null century in the manifest marks a
        // commentary that is missing from the byVerse counts.
        const std::optional<int> century = catalogPeriodCenturyNumber(commentary.spec.period);
        hosted.push_back(Json{
            {"id", ss(commentary.spec.id)}, {"period", ss(commentary.spec.period)}, {"century", century ? Json(*century) : Json(nullptr)}});
    }
    // Records how the files were made: the inputs with their hashes, the rules, and the titles
    // that matched or did not. A change to the matching or to the JSON layout must be carried into
    // these texts by hand.
    writer.addManifestSection("insights",
        Json{{"output", ss(kFolder + QStringLiteral("<book id>.json"))}, {"licence", "assets/licenses/insights.txt"},
            {"source",
                inputs.documents.isEmpty() ? "shared data confessions absent: no topic links"
                                           : "shared data confessions through the confession converter; the hosted commentaries"},
            {"inputs", std::move(sourceInputs)},
            {"topics",
                "code \"c\" only: a confession chapter whose title, a leading \"Of the\", \"Of\" or \"The\" dropped, folds (lower "
                "case, a-z and 0-9) to a built-in topic's name or an alias below ties every verse its sections' proof texts cite "
                "to that topic; so does a catechism question \"What is/are ...?\" whose subject, a leading article dropped, folds "
                "so. One link per verse and topic; a verse's links in topic-id order. The Scots and Belgic Confessions and the "
                "Canons of Dort carry no proof texts and give no links. No \"r\" and no inferred links: no data here is either."},
            {"commentary",
                "per hosted commentary with passages in the book, in catalogue order: a byAuthor row [id, passages]; a passage "
                "covers its first to its last verse; authorBits bit i is row i; byVerse counts distinct commentators per century"},
            {"hosted", std::move(hosted)}, {"aliases", std::move(aliasTable)}, {"matched", std::move(matched)},
            {"unmatched", jsonStringList(out.unmatched)}, {"links_per_document", out.linksPerDocument}, {"books", out.perBook},
            {"notes", jsonStringList(out.notes)}, {"bytes", bytes}, {"ms", timer.elapsed()}});
    // Summed over the canon books only, so links under other book ids are not in this total,
    // though linksPerDocument counts them.
    int links = 0;
    for (const auto &[id, book] : out.perBook.items()) {
        links += book.at("links").get<int>();
    }
    print(QStringLiteral("[assetgen] insights: %1 books, %2 topic links (%3 titles matched, %4 unmatched), %5 commentaries, %6 KB in %7 ms")
              .arg(out.files.size())
              .arg(links)
              .arg(out.matched.size())
              .arg(out.unmatched.size())
              .arg(commentaries.size())
              .arg(bytes / 1024)
              .arg(timer.elapsed()));
    return skipped;
}

} // namespace InsightsAssets
