// Built-in confession documents in Spanish: a sidecar beside the English asset laid over
// the document (titles, abbreviation, chapter headings, translated sections with their
// labels), untranslated parts left English, documents without a sidecar unchanged, each
// sidecar read once; and the Spanish titles of catechism source lists.

#include "features/confessions/application/confession_spanish_overlay.h"

#include "services/assets/asset_source.h"
#include "services/confessions/confession_document_codec.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Lays Spanish sidecar files over English documents and checks field by field what changes and
// what stays. A fake asset source holds the sidecars under paths made from the document id and
// counts the reads of each path. ConfessionSpanishOverlay looks a sidecar up for apply() and has()
// alike and remembers the outcome, so several calls lead to one read. The documents come from JSON
// through the codec, while the last test checks a title lookup that needs no assets at all.
const QString kSpanishShorterAsset = QStringLiteral("assets/confessions/es/westminster_shorter_catechism.json");

Json spanishOverlaySection(const char *id, const char *label, const char *title, const char *text)
{
    return Json{{"id", id}, {"label", label}, {"title", title}, {"chapter", 1}, {"text", text}};
}

// The first section carries both kinds of extras: modern text and line roles, which a translation
// drops, and proof texts with note ids, which it keeps. The second has a label without the
// abbreviation, and the second chapter has no sections.
ConfessionDocument spanishOverlayShorterCatechism()
{
    Json first = spanishOverlaySection("wsc-1", "WSC Q. 1", "What is the chief end of man?", "Man's chief end is to glorify God.");
    // The extras have to be set before the document is put together below, because the JSON array
    // takes a copy of this section.
    first["modernText"] = "The chief purpose of people is to glorify God.";
    first["lineRoles"] = "t";
    first["proofNoteIds"] = Json::array({1});
    first["proofTexts"] = Json::array({Json{{"bookId", "1-corinthians"}, {"chapterStart", 10}, {"verseStart", 31}, {"citation", "1 Cor. 10:31"}}});
    const Json document{{"meta", {{"id", "westminster-shorter-catechism"}, {"title", "Westminster Shorter Catechism"}, {"abbreviation", "WSC"}}},
        {"chapters",
            Json::array({Json{{"number", 1}, {"label", "Questions"}, {"roman", "I"}, {"title", "The Catechism"},
                             {"sections",
                                 Json::array({first, spanishOverlaySection("wsc-2", "Q. 2", "What rule?", "The Word of God."),
                                     spanishOverlaySection("wsc-3", "WSC Q. 3", "What do they teach?", "What man is to believe.")})}},
                Json{{"number", 2}, {"label", "More"}, {"roman", "II"}, {"title", "Further"}, {"sections", Json::array()}}})}};
    return confessionDocumentFromJson(document);
}

// Chapters are keyed by their number written as text, sections by their id. The null chapter "3"
// and the section "absent" match nothing in the English document and must be passed over, not
// added. Some values carry spaces at their ends, and wsc-3 has a title but only a blank text.
const char *const kSpanishShorterSidecar = R"({
    "title": "",
    "abbreviation": " CMW ",
    "chapters": {"1": {"label": "Preguntas", "title": "El Catecismo"}, "2": {"label": "", "title": "Más"}, "3": null},
    "sections": {
        "wsc-1": {"title": " ¿Cuál es el fin principal del hombre? ", "text": "El fin principal del hombre es glorificar a Dios. "},
        "wsc-3": {"title": "¿Qué enseñan?", "text": "   "},
        "absent": {"title": "x", "text": "y"}
    }
})";

TEST(ConfessionSpanishOverlay, LaysTheSidecarOverWhatItTranslatesAndLeavesTheRestEnglish)
{
    FakeAssetSource assets;
    assets.add(kSpanishShorterAsset, kSpanishShorterSidecar);
    ConfessionSpanishOverlay overlay(ConfessionSpanishOverlayDeps{&assets});
    const ConfessionDocument english = spanishOverlayShorterCatechism();
    // Without modern text in the English document, the later check that the Spanish one has none
    // would prove nothing.
    ASSERT_TRUE(english.hasModernText());

    const ConfessionDocument spanish = runTask(overlay.apply(english));
    EXPECT_EQ(spanish.meta.title, QStringLiteral("Westminster Shorter Catechism")) << "an empty title keeps the English one";
    EXPECT_EQ(spanish.meta.abbreviation, QStringLiteral("CMW"));
    // Still two chapters: the sidecar's entry for a third creates none.
    ASSERT_EQ(spanish.chapters.size(), 2);
    EXPECT_EQ(spanish.chapters[0].label, QStringLiteral("Preguntas"));
    EXPECT_EQ(spanish.chapters[0].title, QStringLiteral("El Catecismo"));
    // The sidecar gives no numeral, so the English one stays beside the translated heading.
    EXPECT_EQ(spanish.chapters[0].roman, QStringLiteral("I"));
    EXPECT_EQ(spanish.chapters[1].label, QStringLiteral("More")) << "an empty label changes nothing";
    EXPECT_EQ(spanish.chapters[1].title, QStringLiteral("Más"));

    const ConfessionSection &translated = spanish.chapters[0].sections[0];
    // The label is derived, not read from the sidecar: "WSC Q. 1" has its abbreviation replaced by
    // the Spanish one and "Q." turned into "P.", which gives "CMW P. 1".
    EXPECT_EQ(translated.label, QStringLiteral("CMW P. 1"));
    EXPECT_EQ(translated.title, QStringLiteral("¿Cuál es el fin principal del hombre?"));
    EXPECT_EQ(translated.text, QStringLiteral("El fin principal del hombre es glorificar a Dios."));
    // Modern text and line roles go with the English wording, so they would no longer fit the
    // translated text. The proofs do not depend on the language and stay.
    EXPECT_FALSE(translated.modernText);
    EXPECT_TRUE(translated.lineRoles.isEmpty());
    EXPECT_EQ(translated.proofTexts, english.chapters[0].sections[0].proofTexts);
    EXPECT_EQ(translated.proofNoteIds, QList<int>{1});
    // Only wsc-1 had modern text, so dropping it there changes the answer for the whole document.
    EXPECT_FALSE(spanish.hasModernText());

    EXPECT_EQ(spanish.chapters[0].sections[1], english.chapters[0].sections[1]) << "no entry: untouched, label included";
    EXPECT_EQ(spanish.chapters[0].sections[2], english.chapters[0].sections[2]) << "a blank text: English, title too";
    EXPECT_TRUE(runTask(overlay.has(QStringLiteral("westminster-shorter-catechism"))));
    // One read serves both apply() and has().
    EXPECT_EQ(assets.readCount(kSpanishShorterAsset), 1);
}

TEST(ConfessionSpanishOverlay, ASpanishTitleReplacesTheEnglishOneAndTheAbbreviationStaysWithoutOne)
{
    FakeAssetSource assets;
    // This sidecar leaves out the abbreviation, the chapters and the section's title; each may be
    // missing without making the rest unusable.
    assets.add(QStringLiteral("assets/confessions/es/heidelberg_catechism.json"),
        R"({"title": "Catecismo de Heidelberg", "sections": {"hc-5": {"text": "¿Puedes guardar todo esto perfectamente?"}}})");
    ConfessionSpanishOverlay overlay(ConfessionSpanishOverlayDeps{&assets});
    const ConfessionDocument english = confessionDocumentFromJson(Json{
        {"meta", {{"id", "heidelberg-catechism"}, {"title", "Heidelberg Catechism"}, {"abbreviation", "HC"}}},
        {"chapters", Json::array({Json{{"number", 1}, {"sections", Json::array({spanishOverlaySection("hc-5", "HC Q. 5", "Q", "Can you?")})}}})}});

    const ConfessionDocument spanish = runTask(overlay.apply(english));
    EXPECT_EQ(spanish.meta.title, QStringLiteral("Catecismo de Heidelberg"));
    EXPECT_EQ(spanish.meta.abbreviation, QStringLiteral("HC"));
    // With no Spanish abbreviation "HC" stays in the label, but "Q." still becomes "P." because
    // the section is translated.
    EXPECT_EQ(spanish.chapters[0].sections[0].label, QStringLiteral("HC P. 5"));
    EXPECT_EQ(spanish.chapters[0].sections[0].title, QString()) << "a translated section takes the sidecar's title, even empty";
}

TEST(ConfessionSpanishOverlay, WithoutAReadableSidecarTheDocumentStaysEnglishAndEachIdIsLookedUpOnce)
{
    FakeAssetSource assets;
    // Valid JSON, but the title is a number. The sidecar is then treated as if there were none,
    // instead of failing the call.
    assets.add(QStringLiteral("assets/confessions/es/canons_of_dort.json"), R"({"title": 3})");
    ConfessionSpanishOverlay overlay(ConfessionSpanishOverlayDeps{&assets});

    const struct
    {
        const char *id;
        const char *sidecar; // the path looked at, or none
    } cases[] = {
        {"my-installed-confession", nullptr}, // not built in
        {"nicaea-i-creed", nullptr},
        {"nicene-creed", "assets/confessions/es/nicene_creed.json"}, // built in, without a sidecar
        {"canons-of-dort", "assets/confessions/es/canons_of_dort.json"}, // a sidecar of the wrong shape
    };
    for (const auto &c : cases) {
        const QString id = QString::fromLatin1(c.id);
        // The path depends on the id alone and no asset is opened for it. "nicene-creed" therefore
        // has a path although no such file was added, and its absence shows only on reading.
        EXPECT_EQ(ConfessionSpanishOverlay::sidecarPathFor(id), c.sidecar ? std::optional<QString>(QString::fromLatin1(c.sidecar)) : std::nullopt)
            << c.id;
        ConfessionDocument english = spanishOverlayShorterCatechism();
        // The catechism's content is reused under each id, since the id decides which sidecar is
        // looked for. A full comparison with the input then shows that nothing was altered.
        english = english.copyWith(english.meta.copyWith({.id = id}));
        EXPECT_EQ(runTask(overlay.apply(english)), english) << c.id;
        EXPECT_FALSE(runTask(overlay.has(id))) << c.id;
        if (c.sidecar) {
            // The count covers apply() and has() together, and it is one even where the file is
            // missing or unusable: a failed lookup is remembered just like a successful one.
            EXPECT_EQ(assets.readCount(QString::fromLatin1(c.sidecar)), 1) << c.id;
        }
    }
}

TEST(ConfessionSpanishOverlay, ConcurrentAppliesShareOneRead)
{
    FakeAssetSource assets;
    assets.add(kSpanishShorterAsset, kSpanishShorterSidecar);
    ConfessionSpanishOverlay overlay(ConfessionSpanishOverlayDeps{&assets});
    const ConfessionDocument english = spanishOverlayShorterCatechism();

    // All three calls are started before any is waited for, so a later one may arrive while the
    // first is still reading. It must then share that read instead of starting its own.
    const auto first = TestSupport::start(overlay.apply(english));
    const auto second = TestSupport::start(overlay.apply(english));
    const auto asked = TestSupport::start(overlay.has(QStringLiteral("westminster-shorter-catechism")));
    // The time limit turns a call that never finishes into a failed test, and results are taken
    // only once the calls are ready.
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(10)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(10)));
    ASSERT_TRUE(TestSupport::waitUntilReady(asked, std::chrono::seconds(10)));
    EXPECT_EQ(TestSupport::resultOf(first), TestSupport::resultOf(second));
    // Two untouched English documents would also be equal, so this makes sure the overlay was
    // really applied.
    EXPECT_EQ(TestSupport::resultOf(first).meta.abbreviation, QStringLiteral("CMW"));
    EXPECT_TRUE(TestSupport::resultOf(asked));
    EXPECT_EQ(assets.readCount(kSpanishShorterAsset), 1);
}

TEST(ConfessionSpanishOverlay, SpanishTitlesForCatechismSourceLists)
{
    const struct
    {
        const char *id;
        const char *title;
    } cases[] = {
        {"canons-of-dort", "Cánones de Dort"},
        {"westminster-shorter-catechism", "Catecismo Menor de Westminster"},
        {"athanasian-creed", "Credo Atanasiano"},
        {"luthers-small-catechism", "Catecismo Menor de Lutero"},
        {"zwingli-67-articles", "Los Sesenta y Siete Artículos"},
        {"bcp-1662-collects", "Las Colectas del Libro de Oración Común"},
        {"my-installed-confession", "The fallback"},
    };
    for (const auto &c : cases) {
        // The second argument is returned for an id without a known Spanish title, as the last
        // case shows. The expected titles contain accents, so they are read as UTF-8, while the
        // ids are plain ASCII.
        EXPECT_EQ(spanishConfessionTitle(QString::fromLatin1(c.id), QStringLiteral("The fallback")), QString::fromUtf8(c.title)) << c.id;
    }
}

} // namespace
