/*
 * Builds two JSON assets for the analyze hub and records in the manifest where they came from.
 * generate picks the KJV and BSB out of the generated translations, feeds the USFM books to
 * starterClusters and the converted confessions to classicVerses, and writes both results even
 * when an input is absent. The two builders take their verse texts through a lookup function made
 * by verseTextsOf, so they never touch a translation directly. Canon order, with the verse key as
 * common identity, keeps the output repeatable: it orders the books of the clusters and settles
 * ties between equally cited verses.
 */
#include "analyze_assets.h"

#include "asset_writer.h"
#include "source_files.h"

#include "constants/bible_books.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <memory>
#include <tuple>

namespace AnalyzeAssets {

namespace {

// Both limits count the section's own range, so a cluster holds that range plus two to five listed
// ones.
const int kClusterMaxRefs = 6;
const int kClusterMinRefs = 3;
// Shared by all chapters of one proof, so a citation of a long passage cannot flood the ranking.
const int kProofVerseLimit = 6;

// An id missing from the table gets 1000, which puts it behind the books with a lower order
// instead of failing.
int analyzeCanonOrder(const QString &bookId)
{
    const BibleBookEntry *entry = bibleBookEntry(bookId);
    return entry ? entry->order : 1000;
}

// Falls back to the id itself, so an unknown book still has a label in the JSON.
QString analyzeCanonName(const QString &bookId)
{
    const BibleBookEntry *entry = bibleBookEntry(bookId);
    return entry ? entry->englishName : bookId;
}

// The hub's hue of a book: the law and the histories amber, wisdom and poetry teal, the
// prophets periwinkle, the New Testament sky.
const char *analyzeHueOfBook(const QString &bookId)
{
    switch (divisionForBookId(bookId)) {
    case BibleCanonDivision::pentateuch:
    case BibleCanonDivision::historical:
        return "amber";
    case BibleCanonDivision::wisdomPoetry:
        return "teal";
    case BibleCanonDivision::majorProphets:
    case BibleCanonDivision::minorProphets:
        return "periwinkle";
    // Takes in every division not named above, not just those of the New Testament.
    default:
        return "sky";
    }
}

// Joins the parts as "book:3:16". The text table is filled and read with this key, and the cluster
// sets and citation tallies are built on it too, so its form must stay the same for all of them.
QString analyzeVerseKey(const QString &bookId, int chapter, int verse)
{
    return QStringLiteral("%1:%2:%3").arg(bookId).arg(chapter).arg(verse);
}

// verseEnd is written only for a real range: verses 3 to 5 give both fields, verse 3 alone gives
// just verseStart.
Json analyzeRefJson(const BsbCrossReferences::Target &ref)
{
    Json json{{"bookId", ss(ref.bookId)}, {"book", ss(analyzeCanonName(ref.bookId))}, {"chapter", ref.chapter}, {"verseStart", ref.first}};
    if (ref.last != ref.first) {
        json["verseEnd"] = ref.last;
    }
    return json;
}

// The first 40 hex digits after "commit" in the source notes: the revision of the files.
QString analyzeSourceRevision(const QString &sourceNotes)
{
    static const QRegularExpression commit(QStringLiteral("commit `([0-9a-f]{40})`"));
    const QRegularExpressionMatch match = commit.match(sourceNotes);
    // Without a match the revision is an empty string, and the manifest entry is still written.
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

AnalyzeVerseText verseTextsOf(const GeneratedTranslation &translation)
{
    // The returned function holds the table by shared pointer, so it stays usable after the
    // translation is gone, and copies of it share one table. Texts are cleaned once here, not at
    // each lookup; a verse not in the table gives an empty string.
    auto texts = std::make_shared<QHash<QString, QString>>();
    for (const GeneratedBook &book : translation.books) {
        for (const GeneratedChapter &chapter : book.chapters) {
            for (const GeneratedVerse &verse : chapter.verses) {
                texts->insert(analyzeVerseKey(book.id, chapter.number, verse.number), cleanUsfmText(verse.text));
            }
        }
    }
    return [texts](const QString &bookId, int chapter, int verse) { return texts->value(analyzeVerseKey(bookId, chapter, verse)); };
}

QString cleanUsfmText(const QString &text)
{
    // The closing marker must repeat the opening one, and the match is the shortest possible, so
    // text between two notes survives. "light\f + \ft note\f* shone" becomes "light shone".
    static const QRegularExpression notes(QStringLiteral("\\\\(f|x|fe)\\s.*?\\\\\\1\\*"));
    static const QRegularExpression markers(QStringLiteral("\\\\\\+?[a-z]+[0-9]*\\*?"));
    QString clean = text;
    // Notes have to go first: removing the markers first would take away \f and \f* and leave the
    // note's words standing in the verse.
    clean.remove(notes);
    clean.remove(markers);
    return clean.simplified();
}

ClusterOutput starterClusters(
    const QList<BsbCrossReferences::Book> &books, const AnalyzeVerseText &hookOf, const BsbCrossReferences::VerseCounts &counts)
{
    QList<const BsbCrossReferences::Book *> ordered;
    // The pointers refer into `books`, which is not changed here, so sorting moves no book data.
    for (const BsbCrossReferences::Book &book : books) {
        if (!book.bookId.isEmpty()) {
            ordered.append(&book);
        }
    }
    // Stable, so books with equal order, such as unknown ids that all get 1000, keep their input
    // order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const BsbCrossReferences::Book *a, const BsbCrossReferences::Book *b) {
        return analyzeCanonOrder(a->bookId) < analyzeCanonOrder(b->bookId);
    });

    ClusterOutput output;
    QSet<QString> written;
    for (const BsbCrossReferences::Book *book : ordered) {
        for (const BsbCrossReferences::Section &section : book->sections) {
            if (section.listed.isEmpty()) {
                continue;
            }
            // Counted before the later checks, so the total also includes sections that yield no
            // cluster.
            ++output.sectionsWithParallels;
            if (section.verses.isEmpty()) {
                continue;
            }
            // The section's own range stays within the chapter of its first verse. Verses 1:30,
            // 1:31 and 2:1 give chapter 1, verses 30 to 31.
            const int chapter = section.verses.first().first;
            int first = section.verses.first().second;
            int last = first;
            for (const auto &[c, v] : section.verses) {
                if (c == chapter) {
                    first = std::min(first, v);
                    last = std::max(last, v);
                }
            }
            QList<BsbCrossReferences::Target> refs{{book->bookId, chapter, first, last}};
            for (const QString &listed : section.listed) {
                if (refs.size() >= kClusterMaxRefs) {
                    break;
                }
                // An unreadable entry yields no pieces and is passed over without using up one of
                // the six places.
                const QList<BsbCrossReferences::Target> pieces = BsbCrossReferences::readRange(listed, counts);
                if (!pieces.isEmpty() && !refs.contains(pieces.first())) {
                    refs.append(pieces.first());
                }
            }
            if (refs.size() < kClusterMinRefs) {
                continue;
            }
            QStringList passages;
            for (const BsbCrossReferences::Target &ref : refs) {
                passages.append(analyzeVerseKey(ref.bookId, ref.chapter, ref.first));
            }
            // Sorting makes the key independent of which passage comes first: A with parallels B
            // and C, and B with parallels A and C, both give "A|B|C". Only start verses enter the
            // key, so sets differing just in their end verses count as the same. `refs` itself
            // keeps its order for the output.
            passages.sort();
            const QString setKey = passages.join(QLatin1Char('|'));
            if (written.contains(setKey)) {
                continue;
            }
            written.insert(setKey);
            Json refList = Json::array();
            Json hues = Json::array();
            // Both arrays grow together, so the hue at an index belongs to the ref at that index.
            for (const BsbCrossReferences::Target &ref : refs) {
                refList.push_back(analyzeRefJson(ref));
                hues.push_back(analyzeHueOfBook(ref.bookId));
            }
            const auto &[hookChapter, hookVerse] = section.verses.first();
            // The heading is cleaned before it is upper-cased, because the marker pattern matches
            // lower-case letters only.
            output.asset["clusters"].push_back(Json{{"theme", ss(cleanUsfmText(section.heading).toUpper())},
                {"hook", ss(hookOf(book->bookId, hookChapter, hookVerse))}, {"refs", std::move(refList)}, {"hues", std::move(hues)}});
            ++output.clusters;
        }
    }
    return output;
}

VerseOutput classicVerses(
    const QList<ConfessionDocument> &documents, const AnalyzeVerseText &kjvOf, const ConfessionVerseCounts &verseCounts)
{
    // The tally of one verse. `documents` is a set, so a catechism citing the verse five times
    // adds one document but five citations.
    struct Cited
    {
        QString bookId;
        int chapter = 0;
        int verse = 0;
        QSet<QString> documents;
        int citations = 0;
    };
    QHash<QString, Cited> cited;
    for (const ConfessionDocument &document : documents) {
        for (const ConfessionSection &section : document.sections()) {
            for (const ConfessionProofText &proof : section.proofTexts) {
                if (proof.bookId.isEmpty()) {
                    continue;
                }
                // With no callback set the list is empty, and a proof of a whole chapter then
                // contributes nothing, since its last verse becomes 0.
                const QList<int> counts = verseCounts ? verseCounts(proof.bookId) : QList<int>();
                // Carries over from chapter to chapter: a proof of two whole chapters, the first
                // with four verses, takes those four and then two of the next, if matchesVerse
                // accepts them.
                int taken = 0;
                const int lastChapter = proof.chapterEnd.value_or(proof.chapterStart);
                for (int chapter = proof.chapterStart; chapter <= lastChapter && taken < kProofVerseLimit; ++chapter) {
                    const int first = proof.verseStart.value_or(1);
                    // A start verse without an end means that single verse; no start verse means
                    // the whole chapter, whose length comes from the counts.
                    const int last = proof.verseStart ? proof.verseEnd.value_or(*proof.verseStart)
                                                      : (chapter <= counts.size() ? counts.at(chapter - 1) : 0);
                    for (int verse = first; verse <= last && taken < kProofVerseLimit; ++verse) {
                        // A rejected verse does not use up the limit.
                        if (!proof.matchesVerse(proof.bookId, chapter, verse)) {
                            continue;
                        }
                        ++taken;
                        Cited &entry = cited[analyzeVerseKey(proof.bookId, chapter, verse)];
                        entry.bookId = proof.bookId;
                        entry.chapter = chapter;
                        entry.verse = verse;
                        entry.documents.insert(document.meta.id);
                        ++entry.citations;
                    }
                }
            }
        }
    }
    QList<Cited> ranked = cited.values();
    // The hash gives its values in no fixed order, so the comparison must go on to canon position
    // to settle ties. A verse with three citations in three documents ranks above one with nine
    // citations in two.
    std::sort(ranked.begin(), ranked.end(), [](const Cited &a, const Cited &b) {
        if (a.documents.size() != b.documents.size()) {
            return a.documents.size() > b.documents.size();
        }
        if (a.citations != b.citations) {
            return a.citations > b.citations;
        }
        const int orderA = analyzeCanonOrder(a.bookId);
        const int orderB = analyzeCanonOrder(b.bookId);
        // std::tie binds references to variables, which is why both orders are stored first.
        return std::tie(orderA, a.chapter, a.verse) < std::tie(orderB, b.chapter, b.verse);
    });

    VerseOutput output;
    // Taken before the cut, so it covers verses cited by a single document as well.
    output.citedVerses = int(ranked.size());
    int kept = 0;
    for (const Cited &verse : ranked) {
        // Stopping is enough here: the ranking starts with the document count, so after the first
        // verse below two documents no later one can qualify.
        if (kept >= kMaxClassicVerses || verse.documents.size() < 2) {
            break;
        }
        const QString hook = kjvOf(verse.bookId, verse.chapter, verse.verse);
        if (hook.isEmpty()) {
            // Leaves `kept` alone, so the next ranked verse takes the free place.
            continue;
        }
        output.asset["verses"].push_back(Json{{"bookId", ss(verse.bookId)}, {"book", ss(analyzeCanonName(verse.bookId))},
            {"chapter", verse.chapter}, {"verseStart", verse.verse}, {"hook", ss(hook)}});
        ++kept;
    }
    return output;
}

QStringList generate(const Inputs &inputs, const QList<GeneratedTranslation> &translations, AssetWriter &writer)
{
    // Both point into `translations` and stay null when the id does not occur; the branches below
    // test them before use.
    const GeneratedTranslation *kjv = nullptr;
    const GeneratedTranslation *bsb = nullptr;
    for (const GeneratedTranslation &translation : translations) {
        if (translation.id == QLatin1String("kjv")) {
            kjv = &translation;
        } else if (translation.id == QLatin1String("bsb")) {
            bsb = &translation;
        }
    }
    QStringList skipped;
    const QDir data(inputs.data);
    Json manifest = Json::object();

    const QDir usfm(data.filePath(QStringLiteral("bsb/usfm")));
    QElapsedTimer timer;
    timer.start();
    ClusterOutput clusters;
    // The empty check matters because an empty folder would make the path relative to the working
    // directory.
    if (!inputs.data.isEmpty() && usfm.exists() && bsb) {
        QList<BsbCrossReferences::Book> books;
        BsbCrossReferences::VerseCounts counts;
        for (const QString &name : usfm.entryList({QStringLiteral("*.SFM")}, QDir::Files, QDir::Name)) {
            books.append(BsbCrossReferences::readUsfmBook(SourceFiles::read(usfm.filePath(name))));
            // All counts must be collected before starterClusters runs, since a listed range may
            // point into any book.
            counts.insert(books.last().bookId, books.last().verseCounts);
        }
        clusters = starterClusters(books, verseTextsOf(*bsb), counts);
        // The notes name the upstream commit; a copy without them records no revision.
        const QString notesPath = data.filePath(QStringLiteral("bsb/SOURCE.md"));
        const QString notes = QFileInfo::exists(notesPath) ? QString::fromUtf8(SourceFiles::read(notesPath)) : QString();
        manifest["starter_clusters"] = Json{{"output", ss(kStarterClusters)}, {"input", "shared data bsb/usfm (BSB, CC0)"},
            {"revision", ss(analyzeSourceRevision(notes))}, {"hooks", ss(bsb->source)},
            {"sections_with_parallels", clusters.sectionsWithParallels}, {"clusters", clusters.clusters}};
        // `print` is called without a check, so the caller has to set it.
        inputs.print(QStringLiteral("[assetgen] analyze: %1 starter clusters from %2 sections with parallels in %3 ms")
                         .arg(clusters.clusters)
                         .arg(clusters.sectionsWithParallels)
                         .arg(timer.elapsed()));
    } else {
        skipped.append(QStringLiteral("analyze starter clusters: shared data bsb/usfm or the generated BSB absent"));
        manifest["starter_clusters"] = Json{{"output", ss(kStarterClusters)}, {"input", "absent"}, {"clusters", 0}};
    }
    writer.writeFile(kStarterClusters, toJsonBytes(clusters.asset));

    // Restarted so that the second message times the classic verses alone.
    timer.restart();
    VerseOutput verses;
    QList<ConfessionDocument> documents;
    Json confessionInputs = Json::array();
    if (!inputs.data.isEmpty() && kjv) {
        for (const ConfessionDocumentSpec &spec : ConfessionDocuments::specs()) {
            const std::optional<QList<ConfessionInputFile>> files = ConfessionDocuments::readInputs(spec, inputs.data);
            // A document without inputs is passed over here; the asset is reported as skipped only
            // when no document is left.
            if (!files) {
                continue;
            }
            documents.append(ConfessionDocuments::convert(spec, *files, inputs.verseCounts).document);
            for (const ConfessionInputFile &file : *files) {
                // The hash is taken from the same bytes that were converted, so the manifest
                // identifies exactly what was read.
                confessionInputs.push_back(Json{{"path", ss(file.path)}, {"sha256", ss(SourceFiles::sha256(file.bytes))}});
            }
        }
    }
    // Documents are gathered only when the KJV was found, so a filled list also guarantees that
    // `kjv` can be dereferenced below.
    if (!documents.isEmpty()) {
        verses = classicVerses(documents, verseTextsOf(*kjv), inputs.verseCounts);
        manifest["classic_verses"]
            = Json{{"output", ss(kClassicVerses)}, {"inputs", std::move(confessionInputs)}, {"hooks", ss(kjv->source)},
                {"documents", int(documents.size())}, {"cited_verses", verses.citedVerses}, {"verses", int(verses.asset["verses"].size())},
                {"ranked_by", "documents citing the verse, then citations, then canon order; each proof counts for its first six verses"}};
        inputs.print(QStringLiteral("[assetgen] analyze: %1 classic verses from %2 documents in %3 ms")
                         .arg(verses.asset["verses"].size())
                         .arg(documents.size())
                         .arg(timer.elapsed()));
    } else {
        skipped.append(QStringLiteral("analyze classic verses: shared data confessions or the generated KJV absent"));
        manifest["classic_verses"] = Json{{"output", ss(kClassicVerses)}, {"inputs", "absent"}, {"verses", 0}};
    }
    writer.writeFile(kClassicVerses, toJsonBytes(verses.asset));
    // Comes last because the section is moved into the writer and needs both entries, which each
    // branch above sets.
    writer.addManifestSection("analyze", std::move(manifest));
    return skipped;
}

} // namespace AnalyzeAssets
