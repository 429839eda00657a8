/*
 * Derives Bible verses for each built-in topic from the proof texts of confessions and catechisms,
 * and writes one JSON file per topic with verses plus a manifest. generate reads and converts the
 * documents, build matches topics to headings and collects verses, and the results go through a
 * StagedOutput whose committed files are recorded with the writer. Headings and topic ids pass
 * through the same foldWords, which is what makes them comparable. Without any document only the
 * manifest is written, with the reason.
 */
#include "topic_backbone.h"

#include "source_files.h"
#include "staged_output.h"
#include "topic_descriptions.h"

#include "constants/bible_books.h"
#include "data/default_topics.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

#include <map>
#include <set>
#include <tuple>

namespace TopicBackbone {

namespace {

// One place in the canon: canonical book order, chapter, verse.
using BackboneVerseKey = std::tuple<int, int, int>;

// What a topic can be matched against, together with the sections whose proofs it then receives:
// all sections of a chapter under a chapter title, a single one under a question.
struct BackboneHeading
{
    // A set, because matching only asks whether a word is present; order and repetition in the
    // title play no part.
    QSet<QString> words;
    int chapter = 0; // the chapter's number for chapter titles, else 0
    QList<ConfessionSection> sections;
};

struct BackboneDocument
{
    QString id;
    QList<BackboneHeading> headings;
};

struct BackboneVerse
{
    QString bookId;
    int chapter = 0;
    int verse = 0;
};

// Plain ASCII, and lower case only, so the text must be lowered first. An accented letter counts
// as a separator and splits its word.
bool isBackboneWordChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The verses one proof gives, by the rule: a verse; a range within a chapter as its first
// kMaxRangeVerses verses; a whole chapter or a range across chapters as its first verse.
// None when the proof names no verse of the canon.
QList<BackboneVerse> backboneProofVerses(const ConfessionProofText &proof, const ConfessionVerseCounts &verseCounts)
{
    // Everything returned from here on has a book that bibleBookEntry knows, and build relies on
    // that when it reads the book's order.
    if (proof.bookId.isEmpty() || !bibleBookEntry(proof.bookId)) {
        return {};
    }
    // Without a count function the list is empty, so every chapter is out of range and no proof
    // gives verses.
    const QList<int> counts = verseCounts ? verseCounts(proof.bookId) : QList<int>();
    if (proof.chapterStart < 1 || proof.chapterStart > counts.size()) {
        return {};
    }
    const int inChapter = counts[proof.chapterStart - 1];
    // A proof without a verse means the whole chapter and starts at verse 1. The test below also
    // refuses a chapter with a count of 0.
    const int first = proof.verseStart.value_or(1);
    if (first < 1 || first > inChapter) {
        return {};
    }
    const bool acrossChapters = proof.chapterEnd && *proof.chapterEnd != proof.chapterStart;
    // Whole chapters, ranges across chapters, single verses and ranges whose end is not after
    // their start all come down to the one verse `first`.
    if (!proof.verseStart || acrossChapters || !proof.verseEnd || *proof.verseEnd <= first) {
        return {{proof.bookId, proof.chapterStart, first}};
    }
    // Three limits, the smallest wins. With the limit of 13, verses 3-30 of a chapter of 18 end at
    // min(30, 15, 18) = 15, which makes 13 verses; in a chapter of 10 they end at 10.
    const int last = std::min({*proof.verseEnd, first + kMaxRangeVerses - 1, inChapter});
    QList<BackboneVerse> verses;
    for (int verse = first; verse <= last; ++verse) {
        verses.append({proof.bookId, proof.chapterStart, verse});
    }
    return verses;
}

// Chapter titles give one heading per chapter with all its sections, so a match brings in the
// proofs of the whole chapter. Questions give one heading per section, so a match brings in that
// question's proofs alone.
BackboneDocument backboneDocument(const ConfessionDocument &document, HeadingKind kind)
{
    BackboneDocument out;
    out.id = document.meta.id;
    for (const ConfessionChapter &chapter : document.chapters) {
        if (kind == HeadingKind::chapterTitles) {
            const QStringList words = foldWords(chapter.title);
            out.headings.append({QSet<QString>(words.begin(), words.end()), chapter.number, chapter.sections});
            continue;
        }
        for (const ConfessionSection &section : chapter.sections) {
            const QStringList words = foldWords(section.title);
            // The 0 keeps a question out of the match by chapter number in build.
            out.headings.append({QSet<QString>(words.begin(), words.end()), 0, {section}});
        }
    }
    return out;
}

// Every topic word must be present; further words in the heading do no harm. The topic words
// "good" and "work" match "Of Good Works", which folds to of, good, work. An empty list would
// match every heading, so callers must leave out topics without words first.
bool namesTopic(const BackboneHeading &heading, const QStringList &words)
{
    for (const QString &word : words) {
        if (!heading.words.contains(word)) {
            return false;
        }
    }
    return true;
}

Json backboneRow(const BackboneVerse &verse, int confessions)
{
    // Keys in sorted order, as every generated file writes them.
    return Json{{"author_count", 0}, {"book_id", ss(verse.bookId)}, {"chapter", verse.chapter}, {"confession_count", confessions},
        {"letter_count", 0}, {"source", "confessional"}, {"verse", verse.verse}};
}

} // namespace

// The ids must equal the `meta.id` of the converted documents and the ids of the converter's
// specs, since both are compared with them. The order here is the order in which missing documents
// are reported.
const QList<DocumentRole> &documentRoles()
{
    static const QList<DocumentRole> roles{
        {kWestminsterConfessionId, HeadingKind::chapterTitles},
        {QStringLiteral("westminster-larger-catechism"), HeadingKind::questions},
        {QStringLiteral("westminster-shorter-catechism"), HeadingKind::questions},
        {QStringLiteral("heidelberg-catechism"), HeadingKind::questions},
        {QStringLiteral("belgic-confession"), HeadingKind::chapterTitles},
        {QStringLiteral("canons-of-dort"), HeadingKind::chapterTitles},
        {QStringLiteral("scots-confession"), HeadingKind::chapterTitles},
    };
    return roles;
}

// "God's Works" becomes god, s, work: the apostrophe separates, and the plural s is dropped from
// the longer word. The result need not be a real word, as "this" becomes "thi"; it only has to
// come out the same for topics and headings.
QStringList foldWords(const QString &text)
{
    QStringList words;
    QString word;
    const auto flush = [&] {
        if (word.isEmpty()) {
            return;
        }
        // The length test spares short words such as "his", and the "ss" test words such as
        // "righteousness".
        if (word.size() > 3 && word.endsWith(QLatin1Char('s')) && !word.endsWith(QLatin1String("ss"))) {
            word.chop(1);
        }
        words.append(word);
        word.clear();
    };
    for (const QChar c : text.toLower()) {
        if (isBackboneWordChar(c)) {
            word.append(c);
        } else {
            flush();
        }
    }
    // The last word has no separator after it when the text ends in a letter or digit, so it is
    // added here.
    flush();
    return words;
}

// An id "fear-of-the-lord" gives fear and lord. Stop words are compared after folding, which
// leaves these four unchanged; an id made of nothing else gives an empty list.
QStringList topicWords(const QString &topicId)
{
    static const QSet<QString> stopWords{QStringLiteral("of"), QStringLiteral("the"), QStringLiteral("and"), QStringLiteral("a")};
    QStringList words;
    for (const QString &word : foldWords(topicId)) {
        if (!stopWords.contains(word) && !words.contains(word)) {
            words.append(word);
        }
    }
    return words;
}

Output build(const QList<BuiltInTopicName> &topics, const QList<ConfessionDocument> &documents,
    const QList<QPair<QString, QString>> &confessionSections, const ConfessionVerseCounts &verseCounts)
{
    Output out;
    QList<BackboneDocument> read;
    for (const DocumentRole &role : documentRoles()) {
        const auto found = std::find_if(
            documents.begin(), documents.end(), [&](const ConfessionDocument &document) { return document.meta.id == role.documentId; });
        if (found == documents.end()) {
            out.missingDocuments.append(role.documentId);
            continue;
        }
        read.append(backboneDocument(*found, role.headings));
        // Counted once per proof over the whole document, whether or not a topic uses it. In the
        // topic loop below the same proof can be visited for several topics and would be counted
        // again.
        for (const ConfessionSection &section : found->sections()) {
            for (const ConfessionProofText &proof : section.proofTexts) {
                if (backboneProofVerses(proof, verseCounts).isEmpty()) {
                    ++out.unresolvedReferences;
                }
            }
        }
    }

    QHash<QString, int> westminsterChapter;
    for (const auto &[id, section] : confessionSections) {
        // Only the part before the first full stop counts: "16.2" gives chapter 16. Text that is
        // no number gives 0, which stands for no chapter. If an id occurs twice, the later entry
        // replaces the earlier one.
        westminsterChapter.insert(id, section.section(QLatin1Char('.'), 0, 0).toInt());
    }

    for (const BuiltInTopicName &topic : topics) {
        const QStringList words = topicWords(topic.id);
        // Must come before the matching, since namesTopic accepts every heading for an empty list.
        // Such a topic gets no verses even if the table names a chapter for it.
        if (words.isEmpty()) {
            out.withoutWords.append(topic.id);
            continue;
        }
        const int tableChapter = westminsterChapter.value(topic.id, 0);
        // Verse -> the documents citing it under a naming heading.
        std::map<BackboneVerseKey, std::pair<BackboneVerse, std::set<QString>>> verses;
        for (const BackboneDocument &document : read) {
            for (const BackboneHeading &heading : document.headings) {
                // The table refers to Westminster Confession chapters, so the same number in
                // another document does not match. The test for more than 0 keeps a topic without
                // a table entry from matching headings whose chapter is 0.
                const bool byTable = document.id == kWestminsterConfessionId && tableChapter > 0 && heading.chapter == tableChapter;
                if (!byTable && !namesTopic(heading, words)) {
                    continue;
                }
                for (const ConfessionSection &section : heading.sections) {
                    for (const ConfessionProofText &proof : section.proofTexts) {
                        for (const BackboneVerse &verse : backboneProofVerses(proof, verseCounts)) {
                            // Book order first, then chapter and verse, so walking the map yields
                            // the rows in canon order without a separate sort.
                            const BackboneVerseKey key{bibleBookEntry(verse.bookId)->order, verse.chapter, verse.verse};
                            auto &entry = verses[key];
                            entry.first = verse;
                            // A set of document ids, so a document counts once however often it
                            // cites the verse: two citations in the Westminster Confession and one
                            // in the Heidelberg Catechism give a confession_count of 2.
                            entry.second.insert(document.id);
                        }
                    }
                }
            }
        }
        // A topic that matched nothing gets no entry and so no file; it is not listed in
        // withoutWords either, which is for ids without usable words.
        if (verses.empty()) {
            continue;
        }
        Json rows = Json::array();
        for (const auto &[key, entry] : verses) {
            rows.push_back(backboneRow(entry.first, int(entry.second.size())));
        }
        out.details.insert(topic.id, Json{{"hymns", Json::array()}, {"letters", Json::array()}, {"scripture", std::move(rows)}});
    }
    return out;
}

// Fixed prose for the manifest, not derived from the code. A change to foldWords, topicWords,
// backboneProofVerses, documentRoles or the matching in build has to be made here by hand as well,
// including the numbers such as 13 and three letters.
Json ruleJson()
{
    return Json::array({
        "headings: each chapter title of the Westminster Confession, the Scots Confession, the Belgic Confession and the Canons of "
        "Dort (the head's title), and each question of the Westminster Shorter and Larger Catechisms and the Heidelberg Catechism",
        "folding: lower case; every run of characters other than a-z and 0-9 separates words; a word of more than three letters "
        "ending in a single \"s\" (not \"ss\") loses it",
        "a topic's words are the folded pieces of its id without \"of\", \"the\", \"and\" and \"a\"; a topic without words matches "
        "nothing",
        "a heading names a topic when every one of the topic's words is among the heading's words; the Westminster Confession "
        "chapter of the section the topic descriptions name for the topic names it too",
        "every proof text of every section under a naming heading (a confession's whole chapter, a catechism question's own "
        "proofs) gives verses: a range within one chapter each of its verses up to 13 (the first and the next 12); a whole "
        "chapter or a range across chapters its first verse",
        "one row per verse, source \"confessional\", letter and author counts 0, confession_count the number of documents citing "
        "the verse under a naming heading; sorted by canon order, chapter and verse",
        "one file per topic with at least one row: {\"hymns\": [], \"letters\": [], \"scripture\": [rows]}; no hymn or letter "
        "ties (no catalogues) and no corpus citations",
    });
}

QStringList generate(const Inputs &inputs, AssetWriter &writer)
{
    QElapsedTimer timer;
    timer.start();
    const QDir data(inputs.data);
    QList<ConfessionDocument> documents;
    Json sourceInputs = Json::array();
    QStringList skipped;
    // The test for an empty path is needed because a QDir made from an empty string means the
    // current folder, which exists.
    if (!inputs.data.isEmpty() && data.exists()) {
        for (const ConfessionDocumentSpec &spec : ConfessionDocuments::specs()) {
            const bool used = std::any_of(
                documentRoles().begin(), documentRoles().end(), [&](const DocumentRole &role) { return role.documentId == spec.id; });
            if (!used) {
                continue;
            }
            // A document whose inputs cannot be had is passed over here; as long as another one
            // was read, build reports it through missingDocuments.
            const std::optional<QList<ConfessionInputFile>> files = ConfessionDocuments::readInputs(spec, inputs.data);
            if (!files) {
                continue;
            }
            for (const ConfessionInputFile &file : *files) {
                // The hash of each source file goes into the manifest, so that a change in the
                // shared data shows up there.
                sourceInputs.push_back(Json{{"path", ss(file.path)}, {"sha256", ss(SourceFiles::sha256(file.bytes))}});
            }
            documents.append(ConfessionDocuments::convert(spec, *files, inputs.verseCounts).document);
        }
    }

    StagedOutput staged(writer.root(), QStringLiteral("topic-backbone"));
    Json manifest{{"output", ss(kDetailFolder + QStringLiteral("/<topic id>.json"))}, {"licence", "assets/licenses/confessions.txt"}};
    // Tells a missing data folder from a folder without usable confessions, in both the message
    // and the manifest. The manifest is still staged and committed, and the reason is returned to
    // the caller.
    if (documents.isEmpty()) {
        const bool noFolder = inputs.data.isEmpty() || !data.exists();
        const QString why = noFolder ? QStringLiteral("shared data absent") : QStringLiteral("shared data confessions absent");
        inputs.print(QStringLiteral("[assetgen] topic backbone: shared data %1 not found; no topic detail written")
                         .arg(noFolder ? inputs.data : data.filePath(QStringLiteral("confessions"))));
        manifest["source"] = ss(why);
        skipped.append(QStringLiteral("topic backbone: ") + why);
        staged.add(kManifest, toJsonBytes(manifest));
        for (const StagedOutput::File &file : staged.commit({kDetailFolder})) {
            writer.record(file.path, file.bytes);
        }
        return skipped;
    }

    const QList<BuiltInTopicName> topics = builtInTopicNames();
    const Output out = build(topics, documents, TopicDescriptions::confessionSections(), inputs.verseCounts);
    for (auto it = out.details.cbegin(); it != out.details.cend(); ++it) {
        staged.add(kDetailFolder + QLatin1Char('/') + it.key() + QStringLiteral(".json"), toJsonBytes(it.value()));
    }
    // The quiz's topics: quizzable from kQuizzableRows proof texts on.
    QStringList quizzable;
    QStringList notQuizzable;
    int moreThanFive = 0;
    for (const QString &slug : topicQuizSlugs()) {
        // A quiz topic without a file gets an empty object and so counts as 0 rows and not
        // quizzable. The contains test has to come before the lookup, because a const JSON object
        // cannot add a missing key.
        const Json detail = out.details.value(slug, Json::object());
        const size_t rows = detail.contains("scripture") ? detail["scripture"].size() : 0;
        (rows >= size_t(kQuizzableRows) ? quizzable : notQuizzable).append(slug);
        // Counted against a fixed 5, apart from kQuizzableRows, for the manifest and the closing
        // message only.
        moreThanFive += rows > 5 ? 1 : 0;
    }
    // An absent document does not stop the run: the topics are built from the others, and each gap
    // is reported in the returned list and in the manifest.
    for (const QString &id : out.missingDocuments) {
        skipped.append(QStringLiteral("topic backbone: document %1 absent").arg(id));
    }
    manifest["source"] = "proof texts of the Westminster Standards (Confession of Faith, Larger and Shorter Catechisms), the Heidelberg "
                         "Catechism, the Belgic Confession, the Canons of Dort and the Scots Confession, read from the shared data "
                         "confessions by the confession converter";
    manifest["inputs"] = std::move(sourceInputs);
    manifest["rule"] = ruleJson();
    manifest["counts"] = Json{{"topics_with_rows", qint64(out.details.size())}, {"quiz_topics", qint64(topicQuizSlugs().size())},
        {"quiz_topics_quizzable", qint64(quizzable.size())}, {"quiz_topics_more_than_5_rows", moreThanFive},
        {"unresolved_references", out.unresolvedReferences}};
    manifest["quiz_topics_not_quizzable"] = jsonStringList(notQuizzable);
    manifest["topics_without_words"] = jsonStringList(out.withoutWords);
    manifest["documents_absent"] = jsonStringList(out.missingDocuments);
    staged.add(kManifest, toJsonBytes(manifest));
    // The writer is told of exactly the files that the commit returns, with their bytes.
    for (const StagedOutput::File &file : staged.commit({kDetailFolder})) {
        writer.record(file.path, file.bytes);
    }
    inputs.print(QStringLiteral("[assetgen] topic backbone: %1 topics with rows; %2 of %3 quiz topics quizzable (%4 with more than 5 "
                                "rows); %5 references unresolved; in %6 ms")
                     .arg(out.details.size())
                     .arg(quizzable.size())
                     .arg(topicQuizSlugs().size())
                     .arg(moreThanFive)
                     .arg(out.unresolvedReferences)
                     .arg(timer.elapsed()));
    return skipped;
}

} // namespace TopicBackbone
