/*
 * Runs the daily content service over in-memory assets and checks which card it gives for a
 * document, a kind and a moment. The fixture wires the Bible texts, the verse pools and the
 * confession library to one fake asset source, so a test can break or drop an asset and watch the
 * fallback. On an ordinary day the date's ordinal, taken modulo the list length, picks the verse
 * or the section. The Lord's day and the evening before it replace that choice when the caller
 * asks for it.
 */
#include "services/daily/daily_content_service.h"

#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_text_fixture.h"

#include "offline_confession_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The id matters beyond this data: it comes back as the section parameter of the card's deep link.
Json section(const char *id, const char *label, const char *title, int chapter, const char *text)
{
    return Json{{"id", id}, {"label", label}, {"title", title}, {"chapter", chapter}, {"text", text}};
}

// Three sections in one chapter that has a label but no title. The first section has a title of
// its own, the second an empty one and the third only spaces, so the heading depends on which
// section the day picks.
QByteArray shorterCatechism()
{
    return toJsonBytes(Json{{"meta", {{"id", "westminster-shorter-catechism"}, {"title", "Westminster Shorter Catechism"}}},
        {"chapters",
            Json::array({Json{{"number", 1}, {"label", "Questions"}, {"title", ""},
                {"sections",
                    Json::array({section("wsc-1", "Q. 1", "What is the chief end of man?", 1,
                                     "Man's chief end is to glorify God, and to enjoy him for ever."),
                        section("wsc-2", "Q. 2", "", 1, "The Word of God."),
                        section("wsc-3", "Q. 3", "  ", 1, "The Scriptures principally teach.")})}}})}});
}

// A single section, so every ordinal picks it (n mod 1 = 0). Its own title is empty and its
// chapter has one, which is the other way to a heading than in the catechism above.
QByteArray confession()
{
    return toJsonBytes(Json{{"meta", {{"id", "westminster-confession"}, {"title", "Westminster Confession of Faith"}}},
        {"chapters",
            Json::array({Json{{"number", 21}, {"label", "Chapter XXI"}, {"title", "Of Religious Worship, and the Sabbath Day"},
                {"sections", Json::array({section("wcf-21.8", "21.8", "", 21, "This sabbath is then kept holy unto the Lord.")})}}})}});
}

// The order of the members matters: the pools and the library are built from assets, so assets
// must come first. The service holds pointers to the others and is declared last, so it is
// destroyed before them.
struct ContentFixture
{
    FakeAssetSource assets;
    std::unique_ptr<BibleJsonService> texts;
    DailyVersePools pools{DailyVersePools::Deps{&assets}};
    OfflineConfessionLibrary confessions{assets};
    std::unique_ptr<DailyContentService> service;

    ContentFixture()
    {
        BibleTextFixture::addKjv(assets);
        BibleJsonService::Deps deps;
        deps.assets = &assets;
        texts = std::make_unique<BibleJsonService>(deps);
        // Two entries, so an odd ordinal picks the second one, Psalm 23:1-2, and an even one John
        // 3:16. Adding them after the pools were built works because the pools read the asset on
        // load, not on construction.
        assets.add(QString::fromLatin1(DailyVersePools::kCuratedAsset),
            toJsonBytes(Json{{"entries",
                Json::array({Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}, {"verseEnd", 16}, {"citation", "John 3:16"}},
                    Json{{"bookId", "psalms"}, {"chapter", 23}, {"verseStart", 1}, {"verseEnd", 2}, {"citation", "Psalm 23:1-2"}}})}}));
        assets.add("assets/confessions/westminster_shorter_catechism.json", shorterCatechism());
        assets.add("assets/confessions/westminster_confession.json", confession());
        service = std::make_unique<DailyContentService>(DailyContentDeps{&pools, texts.get(), &confessions.library, nullptr});
    }

    // Fixes what these tests do not vary: no salt, so the ordinal and not the shuffle picks the
    // verse, the curated pool, and the default Lord's day window.
    WidgetDayContent contentFor(const QString &document, const QString &kind, const QDateTime &when, bool lordsDayAware = false,
        const QString &translation = "kjv", DailyVersePrefer prefer = {})
    {
        return runTask(service->contentForDay(document, kind, when, lordsDayAware, translation, std::nullopt, DailyVersePool::curated,
            std::nullopt, LordsDayWindow(), prefer));
    }
};

// 2026-01-06 is a Tuesday; its day ordinal 2026 × 372 + 31 + 6 is odd and 1 mod 3.
const QDateTime kTuesday(QDate(2026, 1, 6), QTime(8, 30));

} // namespace

// A Tuesday keeps its ordinary verse although the call is aware of the Lord's day. Only the KJV
// text is in the assets, so the body is KJV, while the deep link keeps the translation that was
// asked for, web. A range of verses has each verse led by its number.
TEST(DailyContentService, VerseOfTheDay)
{
    ContentFixture f;
    const WidgetDayContent content = f.contentFor("westminster-shorter-catechism", "votd", kTuesday, true, "web");
    EXPECT_EQ(toJsonString(content.toJson()),
        QString::fromUtf8(R"({"date":"2026-01-06","renderKind":"votd","title":"Psalm 23:1-2","body":"1 %1 2 %2","label":"",)"
                          R"("question":"","answer":"","source":"","deepLink":"/bible?book=psalms&chapter=23&verse=1&translation=web"})")
            .arg("[A Psalm of David.] The LORD is my shepherd; I shall not want.",
                "He maketh me to lie down in green pastures: he leadeth me beside the still waters."));
}

TEST(DailyContentService, LordsDayCardsWhenAware)
{
    ContentFixture f;
    const QDateTime sunday(QDate(2026, 1, 4), QTime(9, 0));
    const QDateTime saturday(QDate(2026, 1, 3), QTime(20, 0));

    const WidgetDayContent lordsDay = f.contentFor("westminster-shorter-catechism", "catechism", sunday, true);
    // The middle piece needs the x delimiter because its text holds a closing parenthesis followed
    // by a quote, which would end a plain raw string early. Comparing the whole JSON text also
    // fixes the order of the keys.
    EXPECT_EQ(toJsonString(lordsDay.toJson()),
        QString::fromUtf8(
            R"({"date":"2026-01-04","renderKind":"lordsDay","title":"The Lord's Day","body":"This is the day which the )"
            R"x(LORD hath made. Rest from your labors and go up to worship with the people of God. (Psalm 118:24)","label":"",)x"
            R"("question":"","answer":"","source":"","deepLink":"/bible?book=psalms&chapter=118&verse=24&translation=kjv"})"));

    // Saturday at 20:00 lies in the preparation time of the default window. The card replaces the
    // verse that was asked for, and carries Saturday's own date, not that of the coming Sunday.
    const WidgetDayContent preparation = f.contentFor("westminster-shorter-catechism", "votd", saturday, true);
    EXPECT_EQ(preparation.renderKind, WidgetRenderKind::sabbathPrep);
    EXPECT_EQ(preparation.title, "Prepare for the Lord's Day");
    EXPECT_EQ(preparation.body,
        QString::fromUtf8(
            "Prepare your heart and order your affairs beforehand, that you may keep the coming Lord\u2019s Day holy. (WCF 21.8)"));
    EXPECT_EQ(preparation.deepLink, "/confessions/westminster-confession?section=wcf-21.8");
    EXPECT_EQ(preparation.date, "2026-01-03");

    // Not aware: the ordinary content on the Lord's day too.
    EXPECT_EQ(f.contentFor("westminster-shorter-catechism", "votd", sunday, false).renderKind, WidgetRenderKind::votd);
}

TEST(DailyContentService, CatechismQuestionOfTheDay)
{
    ContentFixture f;
    // Ordinal mod 3 sections = 1: the second question, whose heading is its chapter's
    // label because neither it nor its chapter has a title.
    const WidgetDayContent content = f.contentFor("westminster-shorter-catechism", "catechism", kTuesday);
    EXPECT_EQ(toJsonString(content.toJson()),
        QString::fromUtf8(R"({"date":"2026-01-06","renderKind":"catechism","title":"","body":"","label":"Q. 2","question":"Questions",)"
                          R"("answer":"The Word of God.","source":"Westminster Shorter Catechism",)"
                          R"("deepLink":"/confessions/westminster-shorter-catechism?section=wsc-2"})"));

    // The section has no title, so the question is the title of its chapter; the chapter's label
    // is used only when that is empty too.
    const WidgetDayContent confession = f.contentFor("westminster-confession", "catechism", kTuesday);
    EXPECT_EQ(confession.question, "Of Religious Worship, and the Sabbath Day");
    EXPECT_EQ(confession.deepLink, "/confessions/westminster-confession?section=wcf-21.8");
}

TEST(DailyContentService, CatechismFallsBackToTheShorterCatechismThenToTheKjvVerse)
{
    ContentFixture f;
    // A missing or broken document: the Shorter Catechism.
    f.assets.add("assets/confessions/westminster_confession.json", "{\"chapters\": 3}");
    // The asset is valid JSON, but its chapters are a number where a list is needed.
    EXPECT_EQ(f.contentFor("westminster-confession", "catechism", kTuesday).source, "Westminster Shorter Catechism");
    // No asset exists under this name. The same ordinal then applies to the three sections of the
    // Shorter Catechism: 1 mod 3 is index 1, Q. 2.
    EXPECT_EQ(f.contentFor("scots-confession", "catechism", kTuesday).label, "Q. 2");

    // A failing Shorter Catechism: the verse of the day, in the KJV whatever was asked,
    // and without the verse filter.
    ContentFixture g;
    g.assets.remove("assets/confessions/westminster_shorter_catechism.json");
    g.assets.remove("assets/confessions/westminster_confession.json");
    // If this filter were applied, John 3:16 would be the only candidate. Getting Psalm 23:1-2,
    // index 1 of the full list, shows that it was dropped.
    const DailyVersePrefer onlyJohn = [](const DailyVerseRef &r) { return r.bookId == "john"; };
    // The second name is the fallback document itself, so its failure must lead straight to the
    // verse.
    for (const QString document : {"westminster-confession", "westminster-shorter-catechism"}) {
        const WidgetDayContent content = g.contentFor(document, "catechism", kTuesday, false, "web", onlyJohn);
        EXPECT_EQ(content.renderKind, WidgetRenderKind::votd);
        EXPECT_EQ(content.title, "Psalm 23:1-2");
        EXPECT_EQ(content.deepLink, "/bible?book=psalms&chapter=23&verse=1&translation=kjv");
    }

    // A document without sections: the verse of the day, with no second try.
    ContentFixture h;
    // The Shorter Catechism is still present here, so a second try would have given a catechism
    // card. A document that loads but is empty does not count as a failure.
    h.assets.add("assets/confessions/nicene_creed.json", "{\"meta\": {\"title\": \"Empty\"}}");
    EXPECT_EQ(h.contentFor("nicene-creed", "catechism", kTuesday).renderKind, WidgetRenderKind::votd);
}
