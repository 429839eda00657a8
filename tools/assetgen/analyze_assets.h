#pragma once

#include "bsb_cross_references.h"
#include "confession_documents.h"
#include "generated_bible.h"

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class AssetWriter;

// The analyze hub's two built-in assets, from real public-domain data:
// - "assets/analyze/starter_clusters.json": one cluster per BSB section whose parallel
//   line gives at least two readable ranges: the section's own range, then the first
//   chapter's piece of each listed range (a repeat of an earlier ref dropped), three to six
//   refs, a set of passages already written skipped (the same pericope in the next Gospel);
//   the heading upper-cased as theme, the BSB text of the section's first verse as hook,
//   one hue per ref by its book's division.
// - "assets/analyze/classic_verses.json": the verses the historic confessions and
//   catechisms cite most (by documents, then citations, then canon order), the first 48
//   that two documents cite, each with its KJV text as hook.
// Both in canon order of their inputs, so a second run writes the same bytes.
namespace AnalyzeAssets {

inline const QString kStarterClusters = QStringLiteral("assets/analyze/starter_clusters.json");
inline const QString kClassicVerses = QStringLiteral("assets/analyze/classic_verses.json");
constexpr int kMaxClassicVerses = 48;

// A heading or verse with its footnotes and character markers removed, blanks collapsed.
QString cleanUsfmText(const QString &text);

struct ClusterOutput
{
    Json asset = Json{{"clusters", Json::array()}};
    int clusters = 0;
    int sectionsWithParallels = 0;
};
// A verse's display text (book id, chapter, verse), "" when there is none.
using AnalyzeVerseText = std::function<QString(const QString &, int, int)>;
// The verse texts of a generated translation.
AnalyzeVerseText verseTextsOf(const GeneratedTranslation &translation);

// `books` in any order (written in canon order); `hookOf` gives the BSB text of a section's
// first verse and `counts` the chapter lengths that ranges of whole chapters need.
ClusterOutput starterClusters(
    const QList<BsbCrossReferences::Book> &books, const AnalyzeVerseText &hookOf, const BsbCrossReferences::VerseCounts &counts);

struct VerseOutput
{
    Json asset = Json{{"verses", Json::array()}};
    int citedVerses = 0; // verses any document cites
};
// Each proof counts for at most its first six verses.
// `kjvOf` gives the hooks; a verse without KJV text is left out.
VerseOutput classicVerses(
    const QList<ConfessionDocument> &documents, const AnalyzeVerseText &kjvOf, const ConfessionVerseCounts &verseCounts);

struct Inputs
{
    QString data; // the shared data folder
    ConfessionVerseCounts verseCounts;
    std::function<void(const QString &)> print;
};
// Writes both assets (each with an empty list when its input is absent) and the manifest
// section "analyze"; returns what was skipped.
QStringList generate(const Inputs &inputs, const QList<GeneratedTranslation> &translations, AssetWriter &writer);

} // namespace AnalyzeAssets
