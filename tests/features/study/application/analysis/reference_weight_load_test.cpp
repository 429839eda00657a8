// The weighing of a linked pair as its view runs it: which texts are read and sent, what a
// finished load records and prefetches, why a load failed, and how Save keeps the result
// once, linking the target.

#include "features/study/application/analysis/reference_weight_load.h"

#include "features/study/application/analysis/reference_weight_service.h"
#include "services/analysis/analysis_activity_store.h"
#include "utils/log.h"

#include "analysis_service_fixture.h"
#include "scripted_bible_text.h"

#include <gtest/gtest.h>

namespace {

Json referenceLoadOutput(const char *summary = "The serpent lifted up foreshadows the Son lifted up.")
{
    return Json{{"summary", summary},
        {"dimensions",
            Json::array({{{"key", "typology"}, {"label", "Typology"}, {"percent", 60}},
                {{"key", "verbal"}, {"label", "Verbal"}, {"percent", 25}}, {{"key", "theme"}, {"label", "Theme"}, {"percent", 10}},
                {{"key", "doctrine"}, {"label", "Doctrine"}, {"percent", 5}}})},
        {"source_highlights", Json::array({{{"text", "lifted up"}, {"dimension", "typology"}}})}};
}

ReferenceWeightArgs referenceLoadArgs()
{
    ReferenceWeightArgs args;
    args.type = ReferenceType::typology;
    args.sourceBookId = QStringLiteral("john");
    args.sourceChapter = 3;
    args.sourceRef = QStringLiteral("John 3:14");
    args.sourceVerse = 14;
    args.targetBookId = QStringLiteral("Numbers");
    args.targetChapter = 21;
    args.targetRef = QStringLiteral("Numbers 21:9");
    args.targetText = QStringLiteral("Caller's text");
    args.targetVerse = 9;
    args.targetVerseEnd = 9;
    args.translationId = QStringLiteral("kjv");
    return args;
}

class ReferenceWeightLoadTest : public AnalysisServiceTest
{
protected:
    ReferenceWeightLoadTest()
    {
        for (const auto &[id, name] : {std::pair{"john", "John"}, std::pair{"numbers", "Numbers"}}) {
            BibleBookMeta book;
            book.id = QString::fromLatin1(id);
            book.name = QString::fromLatin1(name);
            text.index.books.append(book);
        }
        text.chapters.insert(QStringLiteral("kjv:john:3"), {{14, "And as Moses lifted up the serpent"}, {15, "That whosoever believeth"}});
        text.chapters.insert(QStringLiteral("kjv:numbers:21"), {{9, "And Moses made a serpent of brass"}});
    }

    std::unique_ptr<ReferenceWeightLoad> make(ReferenceWeightArgs args = referenceLoadArgs())
    {
        ReferenceWeightLoadDeps deps;
        deps.service = AnalysisServiceDeps{&prefs, ai.get()};
        deps.text = &text;
        deps.activity = &activity;
        deps.prefetchVoices = [this](QList<ConsensusPassage> passages) { prefetched.append(passages); };
        deps.reviewMoment = [this] { ++reviews; };
        deps.now = [] { return QDateTime(QDate(2026, 5, 1), QTime(9, 0)); };
        deps.saveToStudies
            = [this](AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId, int chapter, int verse, QString title,
                  QString translationId, QList<AnalysisSavedReference> references) -> Task<AnalysisSaveResult> {
            return recordSave(std::move(entry), std::move(blocks),
                bookId + ' ' + QString::number(chapter) + ':' + QString::number(verse) + " · " + title + " · " + translationId,
                std::move(references));
        };
        return std::make_unique<ReferenceWeightLoad>(std::move(args), std::move(deps));
    }

    Task<AnalysisSaveResult> recordSave(
        AnalysisActivityEntry, QList<NoteBlock> blocks, QString where, QList<AnalysisSavedReference> references)
    {
        ++saves;
        savedWhere = where;
        savedBlocks = blocks;
        savedReferences = references;
        if (failSave) {
            throw StateError(QStringLiteral("disk full"));
        }
        co_return AnalysisSaveResult::saved;
    }

    static void finish(ReferenceWeightLoad &load)
    {
        load.load();
        TestSupport::waitFor([&load] { return !load.isLoading(); });
    }

    ScriptedBibleText text;
    AnalysisActivityStore activity{&prefs};
    QList<QList<ConsensusPassage>> prefetched;
    int reviews = 0;
    int saves = 0;
    bool failSave = false;
    QString savedWhere;
    QList<NoteBlock> savedBlocks;
    QList<AnalysisSavedReference> savedReferences;
};

} // namespace

TEST_F(ReferenceWeightLoadTest, ALoadReadsBothPassagesWeighsThemAndRecordsTheVisit)
{
    scriptStream(
        {QStringLiteral("{\"summary\":\"The serpent\",\"dimensions\":[{\"key\":\"typology\",\"percent\":60}")}, referenceLoadOutput());
    auto load = make();
    EXPECT_TRUE(load->isLoading()) << "a view opens loading";
    finish(*load);
    ASSERT_TRUE(load->result()) << load->error().value_or(QString()).toStdString();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->sourceText(), QStringLiteral("14 And as Moses lifted up the serpent")) << "verse end 0: the single verse";
    EXPECT_EQ(load->targetText(), QStringLiteral("9 And Moses made a serpent of brass"));
    EXPECT_EQ(load->analysisTranslation(), QStringLiteral("kjv"));
    EXPECT_FALSE(load->showsAnalyzedOn());
    const QString sent = QString::fromStdString(lastRequest().dump());
    EXPECT_TRUE(sent.contains(QStringLiteral("And Moses made a serpent of brass")));
    EXPECT_FALSE(sent.contains(QStringLiteral("Caller's text")));

    TestSupport::waitFor([this] { return !activity.recent().isEmpty(); });
    ASSERT_EQ(activity.recent().size(), 1);
    const AnalysisActivityEntry entry = activity.recent().first();
    EXPECT_EQ(entry.kind, QStringLiteral("reference"));
    EXPECT_EQ(entry.type, QStringLiteral("typology"));
    ASSERT_EQ(entry.refs.size(), 2);
    EXPECT_EQ(entry.refs.first().verseEnd, std::nullopt);
    EXPECT_EQ(entry.shares.size(), 3);
    ASSERT_EQ(prefetched.size(), 1);
    EXPECT_EQ(prefetched.first(),
        (QList<ConsensusPassage>{{QString(), QStringLiteral("john"), 3, 14, 14}, {QString(), QStringLiteral("Numbers"), 21, 9, 9}}));
    EXPECT_EQ(reviews, 1);

    // Another type of link over the same pair: the same cached weighing.
    ReferenceWeightArgs quotation = referenceLoadArgs();
    quotation.type = ReferenceType::quotation;
    auto again = make(quotation);
    finish(*again);
    EXPECT_EQ(again->result(), load->result());
    EXPECT_EQ(generations(), 1);
    EXPECT_EQ(again->activity(again->result()).type, QStringLiteral("quotation"));
    EXPECT_EQ(ReferenceWeightLoad::typeLabel(ReferenceType::quotation), QStringLiteral("Quotation"));
    EXPECT_EQ(ReferenceWeightLoad::typeColor(ReferenceType::quotation, Color::argb(0xFF000000)), Color::argb(0xFF9C27B0));
}

TEST_F(ReferenceWeightLoadTest, TheTargetTextComesFromTheAnalysisTranslationOrAnAllowedFallback)
{
    struct Case
    {
        const char *name;
        QString bookId;
        QString translation;
        QString expected;
    };
    const QList<Case> cases{
        {"read in the analysis translation", QStringLiteral("Numbers"), QStringLiteral("kjv"),
            QStringLiteral("9 And Moses made a serpent of brass")},
        {"no book: the caller's text", QString(), QStringLiteral("kjv"), QStringLiteral("Caller's text")},
        {"no book, a translation that may not be sent", QString(), QStringLiteral("esv"), QString()},
        {"a failed read: the fallback", QStringLiteral("Leviticus"), QStringLiteral("kjv"), QStringLiteral("Caller's text")},
    };
    for (const Case &c : cases) {
        ReferenceWeightArgs args = referenceLoadArgs();
        args.targetBookId = c.bookId;
        args.translationId = c.translation;
        EXPECT_EQ(TestSupport::runTask(ReferenceWeightLoad::loadTargetText(text, args, QStringLiteral("kjv"))), c.expected) << c.name;
    }
    ReferenceWeightArgs bookless = referenceLoadArgs();
    bookless.targetBookId.clear();
    EXPECT_EQ(make(bookless)->targetInput(QStringLiteral("t")).bookId, std::nullopt);
    EXPECT_EQ(make()->targetInput(QStringLiteral("t")).bookId, QStringLiteral("numbers"));
    EXPECT_EQ(make()->targetInput(QStringLiteral("t")).type, QStringLiteral("Typology"));
}

TEST_F(ReferenceWeightLoadTest, AFailedLoadSaysWhyAndTryAgainWeighsAgain)
{
    // The source chapter cannot be read: the text service's sentence.
    ReferenceWeightArgs unreadable = referenceLoadArgs();
    unreadable.sourceChapter = 4;
    auto failing = make(unreadable);
    finish(*failing);
    EXPECT_TRUE(failing->isDone());
    EXPECT_EQ(failing->error(), QStringLiteral("no chapter kjv:john:4"));
    EXPECT_EQ(generations(), 0);

    // A weighing without dimensions: the service's sentence; then "Try again" succeeds.
    scriptOutput(Json{{"summary", "x"}, {"dimensions", Json::array()}});
    auto load = make();
    finish(*load);
    EXPECT_EQ(load->error(), ReferenceWeightService::kFallbackMessage);
    scriptOutput(referenceLoadOutput());
    finish(*load);
    EXPECT_EQ(load->error(), std::nullopt);
    EXPECT_TRUE(load->result());
    EXPECT_EQ(generations(), 2);

    // Gone while weighing: nothing recorded.
    scriptOutput(referenceLoadOutput());
    ReferenceWeightArgs other = referenceLoadArgs();
    other.sourceRef = QStringLiteral("John 3:15");
    other.sourceVerse = 15;
    const qsizetype recent = activity.recent().size();
    auto leaving = make(other);
    leaving->load();
    leaving.reset();
    TestSupport::waitFor([this] { return generations() == 3; });
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(activity.recent().size(), recent);
}

TEST_F(ReferenceWeightLoadTest, SaveKeepsTheResultOnceLinksTheTargetAndSurvivesAFailingStore)
{
    auto load = make();
    load->save();
    EXPECT_EQ(saves, 0) << "nothing without a result";
    scriptOutput(referenceLoadOutput(""));
    finish(*load);
    ASSERT_TRUE(load->result());

    failSave = true;
    {
        LogCapture logs;
        load->save();
        ASSERT_TRUE(TestSupport::waitFor([&load] { return !load->isSaving(); }));
        EXPECT_FALSE(load->isSaved()) << "Save stays active";
        EXPECT_EQ(logs.linesStartingWith(QStringLiteral("[ReferenceWeight]")).size(), 1);
    }
    failSave = false;
    load->save();
    load->save();
    ASSERT_TRUE(TestSupport::waitFor([&load] { return load->isSaved(); }));
    EXPECT_EQ(saves, 2) << "the second tap while saving does nothing";
    load->save();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(savedWhere, QStringLiteral("john 3:14 \u00B7 Reference \u00B7 John 3:14 \u00B7 kjv"));
    ASSERT_EQ(savedReferences.size(), 1);
    EXPECT_EQ(savedReferences.first(), (AnalysisSavedReference{QStringLiteral("Numbers"), 21, 9, 9, ReferenceType::typology, std::nullopt}))
        << "an empty summary leaves the link without a note";
    EXPECT_FALSE(savedBlocks.isEmpty());
}
