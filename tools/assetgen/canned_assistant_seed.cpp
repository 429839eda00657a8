/*
 * Turns generated Bible, confession, topic and hymn data into scripted replies for the local
 * backend and writes them with a manifest. generate() loads whatever source files exist into
 * Inputs, build() turns those into an Output without touching the disk, and generate() then writes
 * and reports the result. Three helpers append to one shared replies array in a fixed order and
 * also fill the Output's counts, texts and notes, which feed the manifest and the printed line.
 * Absent members read as empty values or 0 rather than failing, so a partial set of sources still
 * gives a partial seed.
 */
#include "canned_assistant_seed.h"

#include "confession_documents.h"
#include "source_files.h"

#include "constants/bible_books.h"
#include "services/confessions/confession_document_codec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace CannedAssistantSeed {

namespace {

const QString kCannedOpening = QStringLiteral("A canned reply served by the local backend, not a generated one.");
const QString kCannedToolLabel = QStringLiteral("Sample reply of the local backend");
const QString kCannedVerseNote = QStringLiteral("Sample reply of the local backend: the word “grace” stands in this verse of the KJV.");
const QString kCannedHymnNote = QStringLiteral("Sample reply of the local backend: the word “grace” stands in this hymn's lyrics.");
const QString kCannedProposalReason = QStringLiteral("The Berean Standard Bible lists it as a parallel passage.");
const QString kCannedScanReason = QStringLiteral("Sample reply: the local backend has canned scan replies for Grace only.");

struct CannedVerse
{
    // The id has to be one that bibleBookEntry() and the KJV book map both know, since it serves
    // as the key to each.
    QString bookId;
    int chapter = 0;
    int verse = 0;
};

// A target passage within one chapter. A `last` not above `first`, such as the 0 read from a
// missing field, means a single verse.
struct CannedParallel
{
    QString bookId;
    int chapter = 0;
    int first = 0;
    int last = 0;
};

struct CannedCite
{
    // The two ids go into the confessions block; the label goes into the block and the visible
    // list.
    QString documentId;
    QString sectionId;
    QString label;
};

QString cannedBookName(const QString &bookId)
{
    const BibleBookEntry *book = bibleBookEntry(bookId);
    return book ? book->englishName : bookId;
}

QString cannedVerseLabel(const CannedVerse &verse)
{
    return QStringLiteral("%1 %2:%3").arg(cannedBookName(verse.bookId)).arg(verse.chapter).arg(verse.verse);
}

QString cannedParallelLabel(const CannedParallel &parallel)
{
    const QString start = QStringLiteral("%1 %2:%3").arg(cannedBookName(parallel.bookId)).arg(parallel.chapter).arg(parallel.first);
    // First 16 and last 18 in John 3 give "John 3:16-18"; with last 16 or 0 the range part is left
    // out.
    return parallel.last > parallel.first ? start + QLatin1Char('-') + QString::number(parallel.last) : start;
}

int cannedInt(const Json &row, const char *key)
{
    const Json &value = JsonRead::memberOrNull(row, key);
    // A string such as "3" or a float such as 3.0 counts as no number and reads as 0, like a
    // missing field.
    return value.is_number_integer() ? value.get<int>() : 0;
}

QString cannedString(const Json &row, const char *key)
{
    const Json &value = JsonRead::memberOrNull(row, key);
    return value.is_string() ? qs(value.get<std::string>()) : QString();
}

// The KJV text of a verse; empty when the book or verse is absent.
QString cannedKjvText(const QHash<QString, Json> &books, const CannedVerse &verse)
{
    const auto book = books.constFind(verse.bookId);
    if (book == books.constEnd()) {
        return {};
    }
    // A missing "chapters" or "verses" member yields null, over which the loop runs zero times, so
    // the search falls through to the empty result.
    for (const Json &chapter : JsonRead::memberOrNull(*book, "chapters")) {
        if (cannedInt(chapter, "number") != verse.chapter) {
            continue;
        }
        for (const Json &row : JsonRead::memberOrNull(chapter, "verses")) {
            if (cannedInt(row, "number") == verse.verse) {
                return cannedString(row, "text");
            }
        }
    }
    return {};
}

QList<CannedCite> cannedCites(const QList<ConfessionDocument> &documents, const CannedVerse &verse)
{
    QList<CannedCite> cites;
    for (const ConfessionDocument &document : documents) {
        for (const ConfessionSection &section : document.sections()) {
            // any_of stops at the first matching proof, so a section that cites the verse several
            // times is still listed once. Sections keep document order, which decides which cites
            // survive the later cut to kMaxConfessionCites.
            const bool cited = std::any_of(section.proofTexts.begin(), section.proofTexts.end(),
                [&](const ConfessionProofText &proof) { return proof.matchesVerse(verse.bookId, verse.chapter, verse.verse); });
            if (cited) {
                cites.append({document.meta.id, section.id, document.meta.title + QLatin1Char(' ') + section.label});
            }
        }
    }
    return cites;
}

// The reply text cut into about `pieces` deltas, never between the halves of a surrogate pair.
Json cannedDeltas(const QString &text, int pieces)
{
    Json events = Json::array();
    qsizetype from = 0;
    for (int piece = 1; piece <= pieces; ++piece) {
        // Boundaries come from the whole length, so rounding errors do not add up and the last one
        // equals the text's end: 10 units in 4 pieces cut at 2, 5, 7 and 10.
        qsizetype to = text.size() * piece / pieces;
        // A low surrogate at the boundary means its high half is just before it; moving one unit
        // on keeps the pair in the earlier delta.
        if (to < text.size() && to > 0 && text.at(to).isLowSurrogate()) {
            ++to;
        }
        // With fewer units than pieces some boundaries repeat, and the empty deltas they would
        // give are skipped: 3 units in 6 pieces give 3 deltas.
        if (to > from) {
            events.push_back(Json{{"text", ss(text.mid(from, to - from))}, {"type", "delta"}});
            from = to;
        }
    }
    return events;
}

// Wraps compact JSON in a named marker pair, as in [[PROPOSAL]]{...}[[/PROPOSAL]], for embedding
// in the chat text.
QString cannedBlock(const char *name, const Json &value)
{
    return QStringLiteral("[[%1]]").arg(QLatin1String(name)) + qs(value.dump()) + QStringLiteral("[[/%1]]").arg(QLatin1String(name));
}

Json cannedJsonReply(Json matches)
{
    return Json{{"body", {{"output", {{"matches", std::move(matches)}}}}}, {"mode", "json"}, {"status", 200}};
}

// The request must agree in kind and passage and concern the topic Grace; the anchored pattern
// ignores case but rejects longer names such as "Grace of God".
Json cannedScanMatch(const QString &kind, const QString &passageRef)
{
    return Json{{"body", {{"kind", ss(kind)}, {"passage_ref", ss(passageRef)}}}, {"scan_topic_name_re", "(?i)^grace$"}};
}

// Chooses one source verse, writes the study text about it and appends two replies, the
// first-question study and the line for later questions. If no verse qualifies it just adds a
// note, leaving the replies and the chat texts untouched.
void addChatReply(const Inputs &inputs, Json &replies, Output &out)
{
    // Source verse -> its parallels, in the seed's order.
    std::map<std::tuple<int, int, int>, std::pair<CannedVerse, QList<CannedParallel>>> parallels;
    for (const Json &row : inputs.crossReferences) {
        const CannedVerse source{cannedString(row, "source_book"), cannedInt(row, "source_chapter"), cannedInt(row, "source_verse")};
        // Rows whose source book is not in the table are dropped here, so looking up the source
        // book of a map entry succeeds later.
        const BibleBookEntry *book = bibleBookEntry(source.bookId);
        if (!book) {
            continue;
        }
        // The key starts with the book's canonical order, so walking the map goes through the
        // Bible in order; several rows of one source verse collect under one entry.
        auto &entry = parallels[{book->order, source.chapter, source.verse}];
        entry.first = source;
        entry.second.append({cannedString(row, "target_book"), cannedInt(row, "target_chapter"), cannedInt(row, "target_verse_start"),
            cannedInt(row, "target_verse_end")});
    }
    const auto shortParallel = [](const QList<CannedParallel> &list) -> std::optional<CannedParallel> {
        for (const CannedParallel &parallel : list) {
            // Counts verses inclusively: 16 to 21 is 6 and fits, 16 to 22 is 7 and does not. A
            // `last` below `first` counts as one verse, and a start of 0 marks an unreadable row.
            if (parallel.first > 0 && std::max(parallel.last, parallel.first) - parallel.first + 1 <= kMaxProposalVerses) {
                return parallel;
            }
        }
        return std::nullopt;
    };
    // The parallel test comes first as the cheapest; the other two scan the confession sections
    // and walk the KJV book. The KJV text is required as well because the reply quotes it.
    const auto usable = [&](const std::pair<CannedVerse, QList<CannedParallel>> &entry) {
        return shortParallel(entry.second) && !cannedCites(inputs.documents, entry.first).isEmpty()
            && !cannedKjvText(inputs.kjvBooks, entry.first).isEmpty();
    };
    const BibleBookEntry *john = bibleBookEntry(QStringLiteral("john"));
    auto chosen = parallels.find({john->order, 3, 16});
    if (chosen == parallels.end() || !usable(chosen->second)) {
        // The fallback takes the earliest usable verse in canonical order. The testament lookup
        // needs no null check because unknown books did not enter the map.
        chosen = std::find_if(parallels.begin(), parallels.end(), [&](const auto &entry) {
            return bibleBookEntry(entry.second.first.bookId)->testament == QLatin1String("NT") && usable(entry.second);
        });
    }
    if (chosen == parallels.end()) {
        out.notes.append(QStringLiteral("chat reply: no New Testament verse has both a parallel of at most 6 verses and a "
                                        "confession citation; none written"));
        return;
    }
    const CannedVerse verse = chosen->second.first;
    const QList<CannedParallel> &all = chosen->second.second;
    // The optional holds a value here, since usable() accepted this entry by the same test.
    const CannedParallel target = *shortParallel(all);
    const QList<CannedCite> cites = cannedCites(inputs.documents, verse);
    out.chatVerse = cannedVerseLabel(verse);

    QStringList parallelLabels;
    for (const CannedParallel &parallel : all) {
        parallelLabels.append(cannedParallelLabel(parallel));
    }
    QString text = kCannedOpening + QStringLiteral("\n\n## ") + out.chatVerse + QStringLiteral("\n\n")
        + QStringLiteral("“%1” (KJV)").arg(cannedKjvText(inputs.kjvBooks, verse)) + QStringLiteral("\n\n")
        + QStringLiteral("The Berean Standard Bible lists it with: ") + parallelLabels.join(QStringLiteral(", "))
        + QStringLiteral(" [C1].\n\nThe confessions cite it in:\n");
    for (const CannedCite &cite : cites) {
        text += QStringLiteral("- ") + cite.label + QLatin1Char('\n');
    }
    const Json proposal{{"from", ss(out.chatVerse)}, {"reason", ss(kCannedProposalReason)}, {"reference_type", "related"},
        {"to", ss(cannedParallelLabel(target))}};
    Json citeList = Json::array();
    // Caps the block at kMaxConfessionCites entries while the list in the text above stays
    // complete.
    for (qsizetype i = 0; i < std::min<qsizetype>(cites.size(), kMaxConfessionCites); ++i) {
        citeList.push_back(Json{{"doc", ss(cites[i].documentId)}, {"label", ss(cites[i].label)}, {"section", ss(cites[i].sectionId)}});
    }
    // The description is cut by length first and trimmed after, so a cut just behind a blank
    // leaves none trailing. Without a description the definition is an empty string.
    const Json scan{{"definition", ss(inputs.graceDescription.left(kDefinitionChars).trimmed())}, {"kind", "topic_scan"},
        {"name", ss(kScanTopic)}, {"reason", ss(kCannedScanReason)}};
    text += QLatin1Char('\n') + cannedBlock("PROPOSAL", proposal) + QLatin1Char('\n') + cannedBlock("CONFESSIONS", citeList)
        + QLatin1Char('\n') + cannedBlock("PROPOSAL", scan);
    out.chatText = text;

    // The event order is tool start, text deltas, tool done, then the closing "done".
    Json events = Json::array({Json{{"label", ss(kCannedToolLabel)}, {"phase", "start"}, {"type", "tool"}}});
    for (Json &delta : cannedDeltas(text, kChatDeltas)) {
        events.push_back(std::move(delta));
    }
    events.push_back(Json{{"label", ss(kCannedToolLabel)}, {"ok", true}, {"phase", "done"}, {"type", "tool"}});
    events.push_back(Json{{"type", "done"}});
    // The study answers a chat's first question only: given to a follow-up as well, it made
    // the follow-up look unanswered, the same reply standing under it again.
    replies.push_back(Json{{"match", {{"body", {{"kind", "screen_chat"}}}, {"messages_count", 1}}},
        {"name", ss(QStringLiteral("canned reply (local run): study assistant on ") + out.chatVerse)},
        {"reply", {{"events", std::move(events)}, {"interval_ms", kChatIntervalMs}, {"mode", "sse"}, {"then", "end"}}}, {"times", 0}});

    out.followUpText = kCannedOpening + QStringLiteral(" Its one sample study, of ") + out.chatVerse
        + QStringLiteral(", answers the first question of a chat; every later question gets this line. Start a new chat to "
                         "see the study again.");
    Json followUp = Json::array({Json{{"label", ss(kCannedToolLabel)}, {"phase", "start"}, {"type", "tool"}}});
    for (Json &delta : cannedDeltas(out.followUpText, kFollowUpDeltas)) {
        followUp.push_back(std::move(delta));
    }
    followUp.push_back(Json{{"label", ss(kCannedToolLabel)}, {"ok", true}, {"phase", "done"}, {"type", "tool"}});
    followUp.push_back(Json{{"type", "done"}});
    // Without a message count this match fits a first question too, so it has to stand behind the
    // study's narrower one.
    replies.push_back(Json{{"match", {{"body", {{"kind", "screen_chat"}}}}},
        {"name", "canned reply (local run): study assistant, a later question of a chat"},
        {"reply", {{"events", std::move(followUp)}, {"interval_ms", kChatIntervalMs}, {"mode", "sse"}, {"then", "end"}}}, {"times", 0}});
}

// Adds one reply per canon division, with an empty match list where no verse qualifies, so a scan
// gets an answer for each part.
void addBibleScanReplies(const Inputs &inputs, Json &replies, Output &out)
{
    // Relies on the enumerators being consecutive from pentateuch up to `other`, which itself is
    // left out.
    for (int d = int(BibleCanonDivision::pentateuch); d < int(BibleCanonDivision::other); ++d) {
        const auto division = BibleCanonDivision(d);
        Json matches = Json::array();
        for (const BibleBookEntry &book : bibleBookTable()) {
            if (book.division != division) {
                continue;
            }
            const auto kjv = inputs.kjvBooks.constFind(book.id);
            if (kjv == inputs.kjvBooks.constEnd()) {
                continue;
            }
            for (const Json &chapter : JsonRead::memberOrNull(*kjv, "chapters")) {
                for (const Json &row : JsonRead::memberOrNull(chapter, "verses")) {
                    if (holdsScanWord(cannedString(row, "text"))) {
                        matches.push_back(Json{{"attestation", "word"}, {"book_id", ss(book.id)}, {"chapter", cannedInt(chapter, "number")},
                            {"note", ss(kCannedVerseNote)}, {"strength", 1}, {"verse", cannedInt(row, "number")}});
                    }
                }
            }
        }
        // The enumerator's name goes into both the request match and the manifest counts, so
        // renaming it changes what the reply answers to.
        const QString name = enumeratorName(division);
        out.bibleMatches.append({name, int(matches.size())});
        replies.push_back(Json{{"match", cannedScanMatch(QStringLiteral("topic_scan_bible"), QStringLiteral("scan:bible:") + name)},
            {"name", ss(QStringLiteral("canned reply (local run): topic scan of Grace in ") + label(division))},
            {"reply", cannedJsonReply(std::move(matches))}, {"times", 0}});
    }
}

void addHymnScanReplies(const Inputs &inputs, Json &replies, Output &out)
{
    QList<std::pair<QString, QString>> hymns;
    for (const Json &row : inputs.hymns) {
        const QString id = cannedString(row, "id");
        if (!id.isEmpty()) {
            hymns.append({id, cannedString(row, "lyrics")});
        }
    }
    // Pairs sort by id first, so chunk contents do not depend on the order of the seed's rows.
    std::sort(hymns.begin(), hymns.end());
    // 310 hymns give chunks 0 to 2 with 150, 150 and 10 entries. The match carries the zero-based
    // chunk, the name shows it from 1.
    for (qsizetype from = 0, chunk = 0; from < hymns.size(); from += kHymnChunk, ++chunk) {
        Json matches = Json::array();
        for (qsizetype i = from; i < std::min<qsizetype>(hymns.size(), from + kHymnChunk); ++i) {
            if (holdsScanWord(hymns[i].second)) {
                matches.push_back(Json{{"attestation", "word"}, {"id", ss(hymns[i].first)}, {"note", ss(kCannedHymnNote)}});
            }
        }
        out.hymnMatches.append(int(matches.size()));
        Json match{{"body", {{"kind", "topic_scan_hymns"}, {"scan_chunk", chunk}}}, {"scan_topic_name_re", "(?i)^grace$"}};
        replies.push_back(Json{{"match", std::move(match)},
            {"name", ss(QStringLiteral("canned reply (local run): topic scan of Grace in hymns, part %1").arg(chunk + 1))},
            {"reply", cannedJsonReply(std::move(matches))}, {"times", 0}});
    }
}

// An absent file is a normal case and gives nullopt; a file that exists is read and parsed with no
// catch here, so bad content is not mistaken for an absent input.
std::optional<Json> cannedReadJson(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        return std::nullopt;
    }
    return parseJson(SourceFiles::read(path));
}

} // namespace

bool holdsScanWord(const QString &text)
{
    // Word boundaries let "Grace," and "grace's" match but not "graceful" or "disgrace".
    static const QRegularExpression word(QStringLiteral("\\bgrace\\b"), QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

// Depends on its inputs alone, so it can run without files. Missing KJV, hymn or chat inputs add a
// note in place of their replies, and the seed keeps its outer shape even when the replies list is
// empty.
Output build(const Inputs &inputs)
{
    Output out;
    Json replies = Json::array();
    // The scan scripts first: each names its kind, so the chat script cannot shadow them.
    if (inputs.kjvBooks.isEmpty()) {
        out.notes.append(QStringLiteral("Bible scan replies: the generated KJV is absent"));
    } else {
        addBibleScanReplies(inputs, replies, out);
    }
    if (inputs.hymns.empty()) {
        out.notes.append(QStringLiteral("hymn scan replies: the hymn catalogue seed is absent"));
    } else {
        addHymnScanReplies(inputs, replies, out);
    }
    if (inputs.kjvBooks.isEmpty() || inputs.crossReferences.empty() || inputs.documents.isEmpty()) {
        out.notes.append(QStringLiteral("chat reply: the KJV, the cross-reference seed or the confession documents are absent"));
    } else {
        addChatReply(inputs, replies, out);
    }
    out.seed = Json{{"functions", {{"ai-generate", {{"replies", std::move(replies)}}}}}};
    return out;
}

QStringList generate(AssetWriter &writer, const std::function<void(const QString &)> &print)
{
    QElapsedTimer timer;
    timer.start();
    const QDir root(writer.root());
    Inputs inputs;
    Json sources = Json::array();
    for (const BibleBookEntry &book : bibleBookTable()) {
        const QString path = QStringLiteral("assets/bible/translations/kjv/books/") + book.id + QStringLiteral(".json");
        // Books are tested one by one, so an incomplete KJV folder still contributes the books it
        // has.
        if (std::optional<Json> json = cannedReadJson(root.filePath(path))) {
            inputs.kjvBooks.insert(book.id, std::move(*json));
        }
    }
    if (!inputs.kjvBooks.isEmpty()) {
        sources.push_back("assets/bible/translations/kjv (the generated King James Version)");
    }
    if (std::optional<Json> seed = cannedReadJson(root.filePath(QStringLiteral("seed/cross_references.json")))) {
        inputs.crossReferences = JsonRead::memberOrNull(JsonRead::memberOrNull(*seed, "tables"), "cross_references");
        sources.push_back("seed/cross_references.json (the Berean Standard Bible's section parallels)");
    }
    for (const ConfessionDocumentSpec &spec : ConfessionDocuments::specs()) {
        if (std::optional<Json> json = cannedReadJson(root.filePath(QStringLiteral("assets/confessions/") + spec.assetName))) {
            inputs.documents.append(confessionDocumentFromJson(*json));
        }
    }
    if (!inputs.documents.isEmpty()) {
        sources.push_back("assets/confessions (the generated confession documents and their proof texts)");
    }
    if (std::optional<Json> descriptions = cannedReadJson(root.filePath(QStringLiteral("assets/topics/default_topic_descriptions.json")))) {
        inputs.graceDescription = cannedString(JsonRead::memberOrNull(*descriptions, "grace"), "text");
        sources.push_back("assets/topics/default_topic_descriptions.json (Grace's built-in description)");
    }
    if (std::optional<Json> seed = cannedReadJson(root.filePath(QStringLiteral("seed/hymn_catalog.json")))) {
        inputs.hymns = JsonRead::memberOrNull(JsonRead::memberOrNull(*seed, "tables"), "hymn_catalog");
        sources.push_back("seed/hymn_catalog.json (the Open Hymnal catalogue with its lyrics)");
    }
    // A seed file without the expected table puts null over the default array; this restores the
    // empty array that build() treats as absent.
    if (inputs.crossReferences.is_null()) {
        inputs.crossReferences = Json::array();
    }
    if (inputs.hymns.is_null()) {
        inputs.hymns = Json::array();
    }

    const Output out = build(inputs);
    writer.writeFile(kSeed, toJsonBytes(out.seed));
    Json bible = Json::object();
    int bibleTotal = 0;
    // The per-division counts go into the manifest and their sum into the printed line.
    for (const auto &[division, count] : out.bibleMatches) {
        bible[ss(division)] = count;
        bibleTotal += count;
    }
    Json hymns = Json::array();
    for (int count : out.hymnMatches) {
        hymns.push_back(count);
    }
    writer.writeFile(kManifest,
        toJsonBytes(Json{{"output", ss(kSeed)}, {"inputs", std::move(sources)},
            {"licences",
                Json::array({"assets/licenses/kjv.txt", "assets/licenses/bsb.txt", "assets/licenses/confessions.txt",
                    "assets/licenses/openhymnal.txt", "assets/licenses/topic-descriptions.txt"})},
            {"chat_verse", ss(out.chatVerse)},
            {"chat_verse_rule",
                "John 3:16 when it has a parallel of at most 6 verses and a confession citation, else the first New "
                "Testament verse that has both"},
            {"grace_bible_matches", std::move(bible)}, {"grace_hymn_matches_per_chunk", std::move(hymns)},
            {"scan_word_rule", "the whole word \"grace\", case-insensitive (not \"gracious\")"},
            {"letters", "no reply: no letter catalogue exists"}, {"notes", jsonStringList(out.notes)}}));
    int hymnTotal = 0;
    for (int count : out.hymnMatches) {
        hymnTotal += count;
    }
    print(QStringLiteral("[assetgen] canned assistant replies: chat on %1; Grace in %2 verses and %3 hymns; in %4 ms")
              .arg(out.chatVerse.isEmpty() ? QStringLiteral("(none)") : out.chatVerse)
              .arg(bibleTotal)
              .arg(hymnTotal)
              .arg(timer.elapsed()));
    return out.notes;
}

} // namespace CannedAssistantSeed
