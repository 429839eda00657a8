// Reference rewriting over the commentaries the build generates (the Treasury of David and
// the Scofield Reference Notes): outside what the patterns match, every text stays as
// printed. Skipped when the asset generator did not make them.

#include "features/commentaries/domain/modernize_references.h"
#include "services/commentary/commentary_text.h"

#include "models/commentary_compact_index.h"
#include "services/downloads/gunzip.h"

#include "test_support.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

std::optional<CommentaryCompactIndex> generatedProseIndex(const QString &id)
{
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/commentaries/%1/index.compact.json.gz").arg(id));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return CommentaryCompactIndex::fromJson(parseJsonObject(gunzip(file.readAll())));
}

// What rewriting may touch: roman chapter letters, digits, the blanks and the marks of a
// reference. Everything else must come out in the same order.
QString generatedProseSkeleton(const QString &text)
{
    static const QRegularExpression touched(QStringLiteral("[0-9ivxlcIVXLC .,;:\\s]"));
    QString skeleton = text;
    skeleton.remove(touched);
    return skeleton;
}

} // namespace

TEST(GeneratedCommentaryProseTest, OnlyReferencesChange)
{
    // A rough, independent test for a place a pattern could match: a capitalised word,
    // a blank and roman letters, or digits with a blank before a mark.
    static const QRegularExpression candidate(QStringLiteral("[A-Z][a-z]*\\.? [ivxlcIVXLC]+(?![A-Za-z])|\\d [.,;:]"));
    struct Case
    {
        QString id;
        int minEntries;
    };
    for (const Case &c : {Case{QStringLiteral("tdavid"), 150}, Case{QStringLiteral("scofield"), 3000}}) {
        const std::optional<CommentaryCompactIndex> index = generatedProseIndex(c.id);
        if (!index) {
            GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
        }
        int entries = 0;
        int changed = 0;
        for (const auto &chapters : index->entries) {
            for (const auto &verses : chapters) {
                for (const auto &passages : verses) {
                    for (const CommentaryCompactEntry &entry : passages) {
                        const QString text = sanitizeCommentaryText(entry.text);
                        const QString modern = modernizeReferences(text);
                        ++entries;
                        if (modern == text) {
                            continue;
                        }
                        ++changed;
                        EXPECT_TRUE(candidate.match(text).hasMatch()) << c.id.toStdString() << ": " << text.left(200).toStdString();
                        EXPECT_EQ(generatedProseSkeleton(modern), generatedProseSkeleton(text)) << c.id.toStdString();
                    }
                }
            }
        }
        EXPECT_GE(entries, c.minEntries) << c.id.toStdString();
        RecordProperty(c.id.toStdString() + "_changed", changed);
    }
}
