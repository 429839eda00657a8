#pragma once

#include "asset_writer.h"
#include "models/confession_document.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

// The local run's canned replies of "ai-generate" for the study assistant and the topic
// scan, so that both flows can be tried without the hosted AI. Every reply says in its own
// text that it is a sample reply of the local backend; all else in it is real data:
// - "screen_chat", a chat's first question (whatever it asks): a verse's KJV text, the
//   parallels the BSB prints for it (a reference proposal to the first one of at most 6
//   verses), the confession sections whose proofs cite it (a confessions block) and a
//   topic-scan proposal for "Grace" with its built-in description; every later question of
//   the chat: one line that says so;
// - "topic_scan_bible" for "Grace", one reply per canon division: every KJV verse of the
//   division that holds the whole word "grace";
// - "topic_scan_hymns" for "Grace", one reply per chunk of 150 hymns of the catalogue in id
//   order: every hymn whose lyrics hold the word.
// No letter catalogue exists, so letters get no reply (the emulator's 501), nor does any
// other topic.
namespace CannedAssistantSeed {

inline const QString kSeed = QStringLiteral("seed/canned_assistant_replies.json");
inline const QString kManifest = QStringLiteral("assets/topics/local-run-replies-manifest.json");

inline const QString kScanTopic = QStringLiteral("Grace");
inline constexpr int kHymnChunk = 150;
inline constexpr int kChatDeltas = 40;
inline constexpr int kChatIntervalMs = 40;
inline constexpr int kFollowUpDeltas = 6;
inline constexpr int kMaxProposalVerses = 6;
inline constexpr int kMaxConfessionCites = 6;
inline constexpr int kDefinitionChars = 320;

struct Inputs
{
    // Book id -> the generated KJV book ({"chapters": [{"number", "verses": [{"number", "text"}]}]}).
    QHash<QString, Json> kjvBooks;
    // The rows of "cross_references" of the BSB parallels seed.
    Json crossReferences = Json::array();
    // The built-in confession documents, in the built-in table's order.
    QList<ConfessionDocument> documents;
    // Grace's built-in description; empty when there is none.
    QString graceDescription;
    // The rows of "hymn_catalog" of the Open Hymnal seed.
    Json hymns = Json::array();
};

struct Output
{
    // {"functions": {"ai-generate": {"replies": [...]}}}; no replies when nothing could be made.
    Json seed;
    // The verse of the chat reply ("John 3:16"); empty when no verse has both a short
    // parallel and a confession citation.
    QString chatVerse;
    QString chatText;
    // The reply to a chat's later questions; empty when there is no chat reply.
    QString followUpText;
    // Division enumerator name -> Grace verses; hymn chunk -> Grace hymns.
    QList<QPair<QString, int>> bibleMatches;
    QList<int> hymnMatches;
    QStringList notes;
};

Output build(const Inputs &inputs);

// The division's verses that hold the whole word (case-insensitive; "gracious" does not).
bool holdsScanWord(const QString &text);

// Reads the inputs from the generated outputs below the writer's root, writes kSeed and
// kManifest; an input that is absent leaves out the replies it feeds, with a manifest
// line. Answers the lines for what was skipped.
QStringList generate(AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace CannedAssistantSeed
