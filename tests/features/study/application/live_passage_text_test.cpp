// The workspace's quotation follows the reader's translation: the stored text without a
// fetch when they agree, a fetch otherwise, the stored text for blank answers and failures,
// the text shown before while a later fetch runs, and a late answer dropped once the
// translation or passage has moved on.

#include "features/study/application/live_passage_text.h"

#include "services/bible/bible_text_source.h"
#include "study_samples.h"
#include "test_support.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Lets the answered loads resume.
void settleLivePassageText()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Passage texts answered by hand, one request at a time.
class HeldPassageText final : public BibleTextSource
{
public:
    struct Request
    {
        QString key;
        Promise<QString> answer;
    };
    std::vector<std::shared_ptr<Request>> requests;

    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return m_index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return {}; }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
    Task<QString> getPassageById(QString passageId, QString translationId) override
    {
        auto request = std::make_shared<Request>();
        request->key = translationId + ":" + passageId;
        requests.push_back(request);
        const SharedFuture<QString> answer = request->answer.future();
        co_return co_await answer;
    }

    void answer(std::size_t index, const QString &text)
    {
        requests.at(index)->answer.setValue(text);
        settleLivePassageText();
    }

private:
    BibleIndex m_index;
};

BiblePassage livePassage(const char *translation)
{
    BiblePassage passage = StudySamples::passage(QStringLiteral("john_3_16"), QStringLiteral("  16 For God so loved the world  "));
    passage.translationId = QString::fromUtf8(translation);
    return passage;
}

} // namespace

TEST(LivePassageTextTest, StoredTranslationInAnyCaseShowsTheStoredTextWithoutAFetch)
{
    HeldPassageText source;
    LivePassageText text(&source);
    text.setInputs(livePassage("KJV"), QStringLiteral("kjv"));
    EXPECT_EQ(text.text(), "16 For God so loved the world");
    EXPECT_EQ(text.fetches(), 0);
    EXPECT_FALSE(text.isLoading());
    // The same inputs again: nothing new.
    text.setInputs(livePassage("KJV"), QStringLiteral("kjv"));
    EXPECT_EQ(text.fetches(), 0);
}

TEST(LivePassageTextTest, AnotherTranslationFetchesAndBlankAnswersOrFailuresKeepTheStoredText)
{
    HeldPassageText source;
    LivePassageText text(&source);
    text.setInputs(livePassage("kjv"), QStringLiteral("bsb"));
    ASSERT_EQ(source.requests.size(), 1u);
    EXPECT_EQ(source.requests.at(0)->key, "bsb:john_3_16");
    // The first load pending: the stored text shows.
    EXPECT_EQ(text.text(), "16 For God so loved the world");
    source.answer(0, QStringLiteral(" 16 For God so loved the world that He gave His one and only Son "));
    EXPECT_EQ(text.text(), "16 For God so loved the world that He gave His one and only Son");

    // Back to the stored translation, then a blank answer and a failure.
    text.setInputs(livePassage("kjv"), QStringLiteral("kjv"));
    EXPECT_EQ(text.text(), "16 For God so loved the world");
    text.setInputs(livePassage("kjv"), QStringLiteral("web"));
    source.answer(1, QStringLiteral("  \n "));
    EXPECT_EQ(text.text(), "16 For God so loved the world");
    text.setInputs(livePassage("kjv"), QStringLiteral("asv"));
    source.requests.at(2)->answer.setException(std::make_exception_ptr(StateError("Bible index not loaded for asv")));
    settleLivePassageText();
    EXPECT_EQ(text.text(), "16 For God so loved the world");
    EXPECT_FALSE(text.isLoading());
}

TEST(LivePassageTextTest, ALaterLoadKeepsTheTextShownAndALateAnswerNeverOverwritesANewerOne)
{
    HeldPassageText source;
    LivePassageText text(&source);
    text.setInputs(livePassage("kjv"), QStringLiteral("bsb"));
    source.answer(0, QStringLiteral("BSB text"));
    ASSERT_EQ(text.text(), "BSB text");

    // Switched to the WEB and on to the ASV before either answered.
    text.setInputs(livePassage("kjv"), QStringLiteral("web"));
    EXPECT_EQ(text.text(), "BSB text");
    text.setInputs(livePassage("kjv"), QStringLiteral("asv"));
    source.answer(2, QStringLiteral("ASV text"));
    EXPECT_EQ(text.text(), "ASV text");
    source.answer(1, QStringLiteral("WEB text"));
    EXPECT_EQ(text.text(), "ASV text");

    // Switched back to the stored translation while a fetch runs: its answer is dropped.
    text.setInputs(livePassage("kjv"), QStringLiteral("ylt"));
    text.setInputs(livePassage("kjv"), QStringLiteral("kjv"));
    source.answer(3, QStringLiteral("YLT text"));
    EXPECT_EQ(text.text(), "16 For God so loved the world");

    // Another passage: a new load.
    BiblePassage romans = livePassage("kjv");
    romans.id = QStringLiteral("romans_5_8");
    text.setInputs(romans, QStringLiteral("bsb"));
    ASSERT_EQ(source.requests.size(), 5u);
    EXPECT_EQ(source.requests.at(4)->key, "bsb:romans_5_8");
}
