#include "services/bible/translation_text_probe.h"

#include "test_support.h"

#include "utils/errors.h"

#include <gtest/gtest.h>

namespace {

// A text source that answers by translation id and notes what it was asked.
struct ProbedTexts
{
    QStringList asked;
    QHash<QString, int> verses; // absent: the read throws

    TranslationTextProbe probe()
    {
        return TranslationTextProbe([this](QString translationId, QString bookId, int chapter) -> Task<QList<BibleVerseData>> {
            return read(translationId, bookId, chapter);
        });
    }

    Task<QList<BibleVerseData>> read(QString translationId, QString bookId, int chapter)
    {
        asked.append(QStringLiteral("%1 %2 %3").arg(translationId, bookId).arg(chapter));
        if (!verses.contains(translationId)) {
            throw StateError(QStringLiteral("Licensed book not on this device: %1/%2").arg(translationId, bookId));
        }
        QList<BibleVerseData> list;
        for (int v = 1; v <= verses.value(translationId); ++v) {
            list.append(BibleVerseData{v, QStringLiteral("text"), std::nullopt});
        }
        co_return list;
    }
};

} // namespace

// A translation counts as readable when its first chapter has verses; the answer, either
// way, is kept for the run.
TEST(TranslationTextProbe, AnswersFromTheFirstChapterAndKeepsTheAnswer)
{
    ProbedTexts texts;
    texts.verses = {{QStringLiteral("kjv"), 31}, {QStringLiteral("nkjv"), 0}, {QStringLiteral("thgnt"), 25}};
    TranslationTextProbe probe = texts.probe();
    const struct
    {
        const char *id;
        bool readable;
    } cases[] = {{"KJV", true}, {"esv", false}, {"nkjv", false}, {"thgnt", true}, {"not-a-translation", false}};
    for (const auto &c : cases) {
        EXPECT_EQ(TestSupport::runTask(probe.canRead(QString::fromLatin1(c.id))), c.readable) << c.id;
        EXPECT_EQ(probe.known(QString::fromLatin1(c.id)), c.readable) << c.id;
    }
    // A New Testament alone is asked for its first book; an id outside the table is never read.
    EXPECT_EQ(texts.asked, (QStringList{"kjv genesis 1", "esv genesis 1", "nkjv genesis 1", "thgnt matthew 1"}));
    texts.verses.insert(QStringLiteral("esv"), 31);
    EXPECT_FALSE(TestSupport::runTask(probe.canRead(QStringLiteral("esv"))));
    EXPECT_EQ(texts.asked.size(), 4);
    EXPECT_EQ(probe.known(QStringLiteral("web")), std::nullopt);
}
