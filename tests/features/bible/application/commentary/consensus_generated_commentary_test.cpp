// The voices, digest and evidence of Psalm 23:1 over the commentaries the build generates
// (Matthew Henry's Concise Commentary and the Treasury of David); skipped when the asset
// generator did not make them.

#include "features/bible/application/commentary/consensus_digest.h"
#include "features/bible/application/commentary/consensus_evidence.h"

#include "models/commentary_compact_index.h"
#include "services/downloads/gunzip.h"

#include "test_support.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The path is relative to the root the asset generator writes to, with one folder for each
// commentary id.
QString generatedConsensusIndexPath(const QString &id)
{
    return TestSupport::generatedAssetRoot() + QStringLiteral("/packs/commentaries/%1/index.compact.json.gz").arg(id);
}

// The entries the study store gives for an installed index on one verse.
QList<CommentaryEntry> generatedConsensusEntries(const QString &id, const QString &book, int chapter, int verse)
{
    QFile file(generatedConsensusIndexPath(id));
    // An index that can't be opened gives no entries; the test checks that both files exist before
    // it gets here.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(parseJsonObject(gunzip(file.readAll())));
    QList<CommentaryEntry> entries;
    // Numbers the passages of the verse from 1 as the last part of the entry id, so that several
    // passages on one verse have different ids.
    int n = 0;
    for (const CommentaryCompactEntry &passage : index.passages(book, chapter, verse)) {
        // Author, category, period and source are the same for the whole index, while work and
        // text come from the passage. The category is stored as a label and has to be turned into
        // its enum value.
        entries.append({QStringLiteral("%1-%2-%3-%4-%5").arg(index.id, book).arg(chapter).arg(verse).arg(++n),
            commentaryCategoryFromLabel(index.category), index.author, passage.work, passage.text, book, chapter, verse, std::nullopt,
            index.period, index.source, index.sourceUrl});
    }
    return entries;
}

} // namespace

TEST(ConsensusGeneratedCommentaryTest, PsalmTwentyThreeOne)
{
    // Both commentaries are needed, since the checks below expect two voices in a fixed order.
    if (!QFile::exists(generatedConsensusIndexPath(QStringLiteral("mhcc")))
        || !QFile::exists(generatedConsensusIndexPath(QStringLiteral("tdavid")))) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    const QList<CommentaryEntry> entries = generatedConsensusEntries(QStringLiteral("mhcc"), QStringLiteral("Psalms"), 23, 1)
        + generatedConsensusEntries(QStringLiteral("tdavid"), QStringLiteral("Psalms"), 23, 1);
    const QList<CommentaryVoice> voices = groupCommentaryVoices(entries);
    ASSERT_EQ(voices.size(), 2);
    EXPECT_EQ(voices[0].author, QStringLiteral("Matthew Henry"));
    EXPECT_EQ(voices[1].author, QStringLiteral("C. H. Spurgeon"));
    EXPECT_EQ(voices[1].reference(), QStringLiteral("Psalms 23:1"));
    // The copied text closes with a blank line and an attribution, in which the period stands in
    // brackets after the author.
    EXPECT_TRUE(commentaryVoiceCopyText(voices[1], QString()).contains(QStringLiteral("\n\n\u2014 C. H. Spurgeon (1869\u20131885), ")));

    const ConsensusDigest digest = buildConsensusDigest(QStringLiteral("Psalm 23:1"), voices);
    ASSERT_EQ(digest.voices.size(), 2);
    EXPECT_TRUE(digest.text.startsWith(QStringLiteral("VERSE: Psalm 23:1\nCOMMENTATORS:\n[1] Matthew Henry (1706; Puritans)\n")));
    EXPECT_TRUE(digest.text.contains(QStringLiteral("\n\n[2] C. H. Spurgeon (1869\u20131885; Western Theology)\n")));
    // The limit covers the whole text, header and headings included; for two voices it is the
    // floor of 7,600 units.
    EXPECT_LE(digest.text.size(), consensusBudgetFor(2));
    EXPECT_FALSE(digest.text.contains(QLatin1Char('<')));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{40}$")).match(consensusDigestKey(digest)).hasMatch());

    // Six words from the middle of each voice, given as a reply would (other case, no
    // punctuation), are found and highlighted.
    for (const CommentaryVoice &voice : digest.voices) {
        SCOPED_TRACE(voice.author.toStdString());
        // This is the voice's full text, not its share in the digest, so the words may come from a
        // part the digest had cut off.
        const QString text = consensusVoiceText(voice);
        QStringList words;
        auto it = QRegularExpression(QStringLiteral("[\\p{L}\\p{N}]+"), QRegularExpression::UseUnicodePropertiesOption)
                      .globalMatch(text.mid(text.size() / 2));
        it.next(); // the run the cut may have split
        // Six words are well above the three that are too few for a quote to be located.
        while (it.hasNext() && words.size() < 6) {
            words.append(it.next().captured());
        }
        ASSERT_EQ(words.size(), 6);
        const QString quote = words.join(QLatin1Char(' ')).toUpper();
        const std::optional<ConsensusEvidence> evidence = consensusEvidenceFor(voice, QStringLiteral("The Lord is my shepherd"), quote);
        ASSERT_TRUE(evidence);
        EXPECT_TRUE(evidence->exact);
        const QString highlighted = evidence->excerpt.mid(evidence->highlightStart, evidence->highlightEnd - evidence->highlightStart);
        // The excerpt keeps the text's own case and punctuation, so both sides are compared as
        // lists of upper-case words.
        EXPECT_EQ(
            highlighted.toUpper().split(
                QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]+"), QRegularExpression::UseUnicodePropertiesOption), Qt::SkipEmptyParts),
            words.join(QLatin1Char(' ')).toUpper().split(QLatin1Char(' ')));
        // 360 units of text and an ellipsis at each end.
        EXPECT_LE(evidence->excerpt.size(), 362);
    }
}
