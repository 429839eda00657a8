#pragma once

#include "generated_bible.h"

#include "utils/json.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class AssetWriter;

// The onboarding sample study pack of the local backend ("samples" bucket,
// "onboarding-sample-pack.json"): a fixed list of KJV passages the project chose, their
// text from the generated KJV, the cross references between them from the generated
// "cross_references" seed, the topics the project gives each from the default topics
// table, and no notes or marks. Written from the app's records and read back through the
// app's decoder before it is written.
namespace StudySamplePack {

inline const QString kOutput = QStringLiteral("packs/samples/onboarding-sample-pack.json");

struct Choice
{
    QString bookId;
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0;
    QStringList topicIds;
};

// John 3:16, Psalm 23:1-6 and Romans 8:28, in that order.
const QList<Choice> &choices();

struct Output
{
    Json pack;
    int references = 0;
};

// Throws (failGeneration) when a chosen verse is not in the text, a topic is not a
// built-in one, or the pack does not read back as it was written. `crossReferences` is
// the seed's row list (empty when the seed was not generated).
Output build(const QList<Choice> &chosen, const GeneratedTranslation &kjv, const Json &crossReferences, const QSet<QString> &topicIds);

// Builds the pack from the run's KJV and the seed file below the writer's root, writes it
// and its manifest section; answers the skipped lines (no KJV in this run).
QStringList generate(
    const QList<GeneratedTranslation> &translations, AssetWriter &writer, const std::function<void(const QString &)> &print);

} // namespace StudySamplePack
