/*
 * Builds a small study pack from a fixed list of passages. generate() gathers the KJV text, the
 * cross-reference rows and the built-in topic ids, and build() turns them into passages, topics
 * and links, then reads its own JSON back as a check. The pack reaches the writer only after that
 * check. Unusable input ends the run through failGeneration(), whereas a run without the KJV
 * merely returns a message.
 */
#include "study_sample_pack.h"

#include "asset_writer.h"
#include "generator_failure.h"

#include "data/default_topics.h"
#include "models/bible_models.h"
#include "models/study_pack.h"
#include "models/study_records.h"

#include <QFile>

namespace StudySamplePack {

namespace {

// Returns a reference into `kjv`, so the translation must outlive its use. failGeneration() must
// not return, as there is no book to give back after it.
const GeneratedBook &samplePackBook(const GeneratedTranslation &kjv, const QString &bookId)
{
    for (const GeneratedBook &book : kjv.books) {
        if (book.id == bookId) {
            return book;
        }
    }
    failGeneration(QStringLiteral("study sample pack: %1 is not in %2").arg(bookId, kjv.id));
}

// A single verse gives "john_3_16", a range "psalms_23_1-6". Passages, links and topics are joined
// by this string, so all of them have to take it from here.
QString samplePackPassageId(const Choice &choice)
{
    QString id = choice.bookId + QLatin1Char('_') + QString::number(choice.chapter) + QLatin1Char('_') + QString::number(choice.firstVerse);
    if (choice.lastVerse != choice.firstVerse) {
        id += QLatin1Char('-') + QString::number(choice.lastVerse);
    }
    return id;
}

// As the study store keeps a passage made from a verse range: a single verse's text alone,
// a range's verses each after its number.
BiblePassage samplePackPassage(const Choice &choice, const GeneratedTranslation &kjv)
{
    const GeneratedBook &book = samplePackBook(kjv, choice.bookId);
    // Chapters are found by position: chapter 23 is element 22. The check must come before at(),
    // which needs a valid index.
    if (choice.chapter < 1 || choice.chapter > book.chapters.size()) {
        failGeneration(QStringLiteral("study sample pack: %1 %2 is not in %3").arg(book.id).arg(choice.chapter).arg(kjv.id));
    }
    const GeneratedChapter &chapter = book.chapters.at(choice.chapter - 1);
    BiblePassage passage;
    passage.id = samplePackPassageId(choice);
    passage.translationId = kjv.id;
    // Decides both the form of the reference, whose end stays empty for a single verse, and
    // whether numbers are written into the text.
    const bool range = choice.lastVerse != choice.firstVerse;
    passage.reference
        = BibleReference{book.name, choice.chapter, choice.firstVerse, range ? std::optional<int>(choice.lastVerse) : std::nullopt};
    QStringList pieces;
    for (int number = choice.firstVerse; number <= choice.lastVerse; ++number) {
        const GeneratedVerse *verse = nullptr;
        // Verses are matched by their number and not by position, so a chapter whose list has gaps
        // or another order still gives the right text.
        for (const GeneratedVerse &candidate : chapter.verses) {
            if (candidate.number == number) {
                verse = &candidate;
            }
        }
        // A missing or blank verse stops the run, so a range is never shortened silently.
        if (!verse || verse->text.trimmed().isEmpty()) {
            failGeneration(
                QStringLiteral("study sample pack: %1 %2:%3 is not in %4").arg(book.id).arg(choice.chapter).arg(number).arg(kjv.id));
        }
        // The verse record keeps the bare text; the number goes only into the joined text of a
        // range. Verse 3 of "psalms_23_1-6" gets the id "psalms_23_1-6-3".
        passage.verses.append(BibleVerse{passage.id + QLatin1Char('-') + QString::number(number),
            BibleReference{book.name, choice.chapter, number, std::nullopt}, verse->text});
        pieces.append(range ? QString::number(number) + QLatin1Char(' ') + verse->text : verse->text);
    }
    passage.text = pieces.join(QLatin1Char(' '));
    return passage;
}

// Whether a seed row leads from a verse of `from` to a verse of `to`.
bool samplePackRowLinks(const Json &row, const Choice &from, const Choice &to)
{
    // The source is one verse and must lie within `from`, while the target is a range that need
    // only overlap `to`. A target of verses 28 to 30 meets a passage of verse 28 alone, since 28
    // <= 28 and 30 >= 28; a target of 29 to 30 does not, since 29 > 28.
    const int sourceVerse = int(JsonRead::requiredInt(row, "source_verse"));
    const int targetStart = int(JsonRead::requiredInt(row, "target_verse_start"));
    const int targetEnd = int(JsonRead::requiredInt(row, "target_verse_end"));
    return JsonRead::requiredString(row, "source_book") == from.bookId && JsonRead::requiredInt(row, "source_chapter") == from.chapter
        && sourceVerse >= from.firstVerse && sourceVerse <= from.lastVerse && JsonRead::requiredString(row, "target_book") == to.bookId
        && JsonRead::requiredInt(row, "target_chapter") == to.chapter && targetStart <= to.lastVerse && targetEnd >= to.firstVerse;
}

} // namespace

// The order of this list fixes the order of the passages and the numbering of the links.
// generate() calls this several times and relies on getting the same list.
const QList<Choice> &choices()
{
    static const QList<Choice> chosen = {
        {QStringLiteral("john"), 3, 16, 16, {QStringLiteral("love"), QStringLiteral("salvation"), QStringLiteral("faith")}},
        {QStringLiteral("psalms"), 23, 1, 6, {QStringLiteral("providence"), QStringLiteral("consolation")}},
        {QStringLiteral("romans"), 8, 28, 28,
            {QStringLiteral("providence"), QStringLiteral("predestination"), QStringLiteral("suffering")}},
    };
    return chosen;
}

Output build(const QList<Choice> &chosen, const GeneratedTranslation &kjv, const Json &crossReferences, const QSet<QString> &topicIds)
{
    StudyPack pack;
    for (const Choice &choice : chosen) {
        const BiblePassage passage = samplePackPassage(choice, kjv);
        for (const QString &topic : choice.topicIds) {
            // Checked before the passage is added, so that a misspelt topic id cannot end up in
            // the pack.
            if (!topicIds.contains(topic)) {
                failGeneration(QStringLiteral("study sample pack: %1 is no built-in topic").arg(topic));
            }
        }
        pack.passages.append(passage);
        pack.passageTopics.insert(passage.id, choice.topicIds);
    }
    // One link per ordered pair of passages that the seed connects, in the list's order.
    for (const Choice &from : chosen) {
        for (const Choice &to : chosen) {
            // Compares addresses, not values: what is skipped is the pairing of a list element
            // with itself.
            if (&from == &to) {
                continue;
            }
            // The first matching row is enough, and the break keeps further rows from adding the
            // same link again. The two directions are separate pairs, so three passages give at
            // most six links.
            for (const Json &row : crossReferences) {
                if (samplePackRowLinks(row, from, to)) {
                    ReferenceLink link;
                    // Taken before the append, so the ids start at "sample-ref-1".
                    link.id = QStringLiteral("sample-ref-%1").arg(pack.references.size() + 1);
                    link.fromPassageId = samplePackPassageId(from);
                    link.toPassageId = samplePackPassageId(to);
                    link.type = ReferenceType::parallel;
                    pack.references.append(link);
                    break;
                }
            }
        }
    }

    Json passages = Json::array();
    for (const BiblePassage &passage : pack.passages) {
        passages.push_back(passage.toJson());
    }
    Json references = Json::array();
    for (const ReferenceLink &link : pack.references) {
        references.push_back(link.toJson());
    }
    // Keyed by passage id, rebuilt from the same choices that filled pack.passageTopics above.
    Json topics = Json::object();
    for (const Choice &choice : chosen) {
        Json ids = Json::array();
        for (const QString &topic : choice.topicIds) {
            ids.push_back(ss(topic));
        }
        topics[ss(samplePackPassageId(choice))] = std::move(ids);
    }
    Output output;
    output.pack = Json{{"format", "study-pack-v1"}, {"passages", std::move(passages)}, {"references", std::move(references)},
        {"notes", Json::array()}, {"markups", Json::array()}, {"passageTopics", std::move(topics)}};
    output.references = int(pack.references.size());

    // Goes through the serialised bytes rather than the Json value in memory, so that the check
    // also covers writing and parsing. A field that toJson() and fromJson() treat differently
    // shows up here as a difference.
    const StudyPack decoded = StudyPack::fromJson(parseJsonObject(toJsonBytes(output.pack)));
    if (decoded.passages != pack.passages || decoded.references != pack.references
        || decoded.passageTopics.passageIds() != pack.passageTopics.passageIds() || !decoded.notes.isEmpty()
        || !decoded.markups.isEmpty()) {
        failGeneration(QStringLiteral("study sample pack: the pack does not read back as it was written"));
    }
    return output;
}

QStringList generate(
    const QList<GeneratedTranslation> &translations, AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    // Points into `translations`, so nothing is copied; the list has to stay unchanged until the
    // function ends.
    const GeneratedTranslation *kjv = nullptr;
    for (const GeneratedTranslation &translation : translations) {
        if (translation.id == QLatin1String("kjv")) {
            kjv = &translation;
        }
    }
    if (!kjv) {
        return {QStringLiteral("study sample pack: the KJV was not generated in this run")};
    }
    // The seed of this run, or of an earlier one when this run left the word-study step out.
    const QString seedPath = writer.root() + QStringLiteral("/seed/cross_references.json");
    // Stays empty when the seed file cannot be opened; the pack is then built without links
    // instead of failing.
    Json rows = Json::array();
    QFile seed(seedPath);
    const bool seeded = seed.open(QIODevice::ReadOnly);
    if (seeded) {
        const Json document = parseJsonObject(seed.readAll());
        rows = JsonRead::requiredList(JsonRead::requiredObject(document, "tables"), "cross_references");
    }
    QSet<QString> topicIds;
    for (const BuiltInTopicName &topic : builtInTopicNames()) {
        topicIds.insert(topic.id);
    }
    // build() must finish before writeFile() is called, so a choice that fails its checks leaves
    // no new pack behind.
    const Output output = build(choices(), *kjv, rows, topicIds);
    writer.writeFile(kOutput, toJsonBytes(output.pack));

    Json chosen = Json::array();
    for (const Choice &choice : choices()) {
        Json topics = Json::array();
        for (const QString &topic : choice.topicIds) {
            topics.push_back(ss(topic));
        }
        chosen.push_back(Json{{"passage", ss(samplePackPassageId(choice))}, {"topics", std::move(topics)}});
    }
    // "cross_references" tells a run without a seed file from one whose seed connects none of the
    // passages; "references" is 0 in both cases.
    writer.addManifestSection("studySamplePack",
        Json{{"output", ss(kOutput)}, {"chosen_by", "the project"}, {"passages", std::move(chosen)},
            {"text", ss(kjv->id + QStringLiteral(" (") + kjv->source + QLatin1Char(')'))},
            {"cross_references", seeded ? Json("seed/cross_references.json") : Json("not generated")}, {"references", output.references},
            {"notes", "no notes or marks: the pack carries no text of its own; topics from the default topics table"}});
    print(QStringLiteral("[assetgen]   %1: %2 passages, %3 references between them")
              .arg(kOutput)
              .arg(choices().size())
              .arg(output.references));
    // An empty list means there is nothing to report, unlike the message returned above when the
    // KJV is absent.
    return {};
}

} // namespace StudySamplePack
