// The cards of a verse's variants graph and the two tinted verse views: what each card
// says of the verse, a unit, a reading and a witness, its chips and edition page, the
// stretches the views tint, and grabs over the generated Ruth 3 and a Greek fixture.

#include "features/insights/presentation/widgets/edition_verse_views.h"

#include "constants/bible_theme_palettes.h"
#include "features/insights/domain/edition_verse_orbit.h"
#include "features/insights/presentation/widgets/edition_map_views.h"
#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The palette is state shared by the whole process. Restoring it in a destructor also covers a
// test that leaves early through a failed ASSERT, so later tests start from the initial colours.
struct VersePaletteRestore
{
    ~VersePaletteRestore() { AppColors::resetToInitial(); }
};

// The base word arrives as UTF-8 bytes, which lets the Greek be written as a plain literal; the
// two lists are moved into the unit.
VariationUnit cardUnit(const char *base, QStringList witnesses, QList<AltReading> alts)
{
    return VariationUnit{QString::fromUtf8(base), std::move(witnesses), std::move(alts)};
}

// A Greek verse of two units with the English of a BSB alignment shown to an NIV reader.
std::shared_ptr<const EditionVerseEnglish> greekEnglish()
{
    auto english = std::make_shared<EditionVerseEnglish>();
    OriginalTextAlignment alignment;
    alignment.source = QStringLiteral("bsb");
    alignment.translationId = QStringLiteral("niv");
    // The spaces are tokens too and count in the numbering: "No" is 0, "ever" is 6 and "God" is
    // 10. The englishWords below use these positions.
    for (const char *token : {"No", " ", "one", " ", "has", " ", "ever", " ", "seen", " ", "God"}) {
        // The second field is true for words and false for the spaces between them.
        alignment.english.append(
            AlignedEnglishToken{QString::fromLatin1(token), QString::fromLatin1(token) != QLatin1String(" "), std::nullopt});
    }
    english->alignment = alignment;
    UnitEnglish first;
    first.baseEnglish = QStringLiteral("God");
    // An omission has no words to translate, so its English is left empty.
    first.alternatives = {AlternativeEnglish{ReadingKind::omission, std::nullopt, {}}};
    first.englishWords = {10};
    UnitEnglish second;
    second.baseEnglish = QStringLiteral("ever");
    second.alternatives = {AlternativeEnglish{ReadingKind::differentWords, QStringLiteral("at any time"), {}}};
    // Token 10, "God", already belongs to the first unit. The overlap is deliberate test data: a
    // token claimed twice shows which unit's colour wins.
    second.englishWords = {6, 10};
    english->units = {first, second};
    return english;
}

std::shared_ptr<const OrbitGraph> greekGraph(std::shared_ptr<const EditionVerseEnglish> english)
{
    // θεὸν stands at both ends of this verse, so a view that tinted more than the first occurrence
    // would show it. The colours are read from AppColors during this call, so a palette has to be
    // applied before the graph is built.
    return buildEditionVerseOrbit({QStringLiteral("1:18"),
        {cardUnit("θεὸν", {"WH", "NA28"}, {AltReading{QStringLiteral("–"), {QStringLiteral("Ψ")}, std::nullopt}}),
            cardUnit("πώποτε", {"Treg"}, {AltReading{QStringLiteral("ποτε"), {QStringLiteral("RP")}, std::nullopt}})},
        QStringLiteral("θεὸν οὐδεὶς ἑώρακεν πώποτε· θεὸν"), QStringLiteral("SBL"), true, std::move(english),
        editionMapPalette(AppColors::isDark()), AppColors::textSecondary()});
}

// A card for one node, with the taps it reports.
struct VerseCardHarness
{
    // Builds the card for one node and shows it, with its callbacks recording into closed and
    // focused. They capture this, so the harness has to stay in place while the card lives.
    VerseCardHarness(
        std::shared_ptr<const OrbitGraph> shown, const QString &id, bool rtl, std::shared_ptr<const EditionVerseEnglish> english)
        : graph(std::move(shown))
    {
        // The id must name a node of the graph, because the result of byId is dereferenced without
        // a check. The lookup goes through the member graph, since shown has already been moved
        // from.
        OrbitCardScope scope{*graph->byId(id), std::nullopt, [this] { ++closed; }, [this](const QString &to) { focused.append(to); }};
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(12, 12, 12, 12);
        card = new EditionVerseOrbitCard(scope, graph, rtl, std::move(english), {&router}, &page);
        layout->addWidget(card);
        layout->addStretch(1);
        page.resize(420, 700);
        page.show();
        TestSupport::pumpFrame();
        // The first frame lays the card out at a width of 420. The page is then cut to its
        // preferred height, so a grab has no empty band below the card.
        page.resize(420, page.sizeHint().height());
        TestSupport::pumpFrame();
    }

    void grab(const QString &name) { TestSupport::saveGrab(TestSupport::renderWidget(&page), name); }

    // The graph, the router and the two records are declared before the page, so they are still
    // alive while the page destroys its card.
    std::shared_ptr<const OrbitGraph> graph;
    StackRouter router{QStringLiteral("/insights/ruth?chapter=3")};
    int closed = 0;
    QStringList focused;
    TestSupport::PalettePage page;
    EditionVerseOrbitCard *card = nullptr;
};

// Opens one card per kind of node over the same graph. The blocks end a harness before the next
// begins, so a tap or a recorded focus belongs to one card alone.
TEST(EditionVerseOrbitCard, ExplainsTheVerseAUnitAReadingAndAWitness)
{
    TestSupport::loadReadingFonts();
    const auto english = greekEnglish();
    const auto graph = greekGraph(english);
    {
        VerseCardHarness verse(graph, QStringLiteral("v"), false, english);
        EXPECT_EQ(verse.card->kindLabel(), QStringLiteral("Verse · SBL"));
        // The units name WH, NA28, Ψ, Treg and RP in that order, but the card sorts them: the base
        // siglum leads, and Ψ, which has no profile, comes last.
        EXPECT_EQ(verse.card->shownTexts(),
            (QStringList{"1:18", "2 variation units · witnesses SBL, WH, Treg, NA28, RP, Ψ. Tap a unit for its readings."}));
        ASSERT_TRUE(verse.card->tintedVerse());
        ASSERT_TRUE(verse.card->englishVerse());
        // The alignment's source is bsb while the reader's translation is niv, so the caption
        // names both and explains the swap.
        EXPECT_EQ(verse.card->englishVerse()->caption(), QStringLiteral("BSB · shown in place of NIV, which has no word tags"));
    }
    {
        VerseCardHarness unit(graph, QStringLiteral("u0"), false, english);
        EXPECT_EQ(unit.card->kindLabel(), QStringLiteral("Variation unit 1"));
        // The dash that stands for an omission in the data is shown as the word "omitted". The
        // fourth text, the verdict, is left out of this comparison and just counted below.
        EXPECT_EQ(unit.card->shownTexts().mid(0, 3), (QStringList{"θεὸν", "θεὸν | base · SBL WH NA28", "omitted | Ψ"}));
        EXPECT_EQ(unit.card->shownTexts().size(), 4) << "with English, the verdict";
        ASSERT_EQ(unit.card->chips().size(), 2);
        TestSupport::tapCentre(unit.card->chips()[1]);
        // The chips follow the unit's readings, so chip 1 is u0r1. The harness records the id
        // without moving on, and the card stays on the unit.
        EXPECT_EQ(unit.focused, QStringList{"u0r1"});
    }
    {
        VerseCardHarness reading(graph, QStringLiteral("u1r1"), false, english);
        EXPECT_EQ(reading.card->kindLabel(), QStringLiteral("Reading"));
        EXPECT_EQ(
            reading.card->shownTexts(), (QStringList{"ποτε", "Read instead of “πώποτε”. In English: “at any time”.", "Carried by RP"}));
        // The views tint only this reading's unit.
        ASSERT_TRUE(reading.card->tintedVerse());
        const QList<EditionVerseSpan> &spans = reading.card->tintedVerse()->spans();
        // With one unit tinted there are three stretches: the text before πώποτε, the word itself
        // and the rest. The first θεὸν melts into the plain stretch in front.
        ASSERT_EQ(spans.size(), 3);
        EXPECT_EQ(spans[1].text, QStringLiteral("πώποτε"));
        // Unit 1 keeps palette colour 1 although it is the only one tinted here; the colour goes
        // by the unit's place in the verse.
        EXPECT_EQ(spans[1].tint, editionMapPalette(AppColors::isDark())[1]);
        EXPECT_FALSE(spans[0].tint) << "the first unit's θεὸν stays plain";
        ASSERT_EQ(reading.card->chips().size(), 1);
        EXPECT_EQ(reading.card->chips()[0]->label(), QStringLiteral("RP"));
    }
    {
        VerseCardHarness wh(graph, QStringLiteral("w:WH"), false, english);
        EXPECT_EQ(wh.card->kindLabel(), QStringLiteral("Witness"));
        EXPECT_EQ(wh.card->shownTexts().value(0), QStringLiteral("Westcott and Hort"));
        EXPECT_EQ(wh.card->shownTexts().value(1), QStringLiteral("1881 · Follows Vaticanus and Sinaiticus wherever the two agree."));
        // WH is listed with the base in the first unit and not at all in the second, hence 1 of 2.
        EXPECT_EQ(wh.card->shownTexts().value(2), QStringLiteral("Here it reads with the base in 1 of 2 units."));
        ASSERT_TRUE(wh.card->aboutButton());
        TestSupport::tapCentre(wh.card->aboutButton());
        // The tap goes to the harness's own router, so the page it asks for can be read back from
        // the location. The siglum WH becomes wh in the route.
        EXPECT_EQ(wh.router.location(), QStringLiteral("/edition/wh"));
    }
    for (const char *id : {"w:Ψ", "w:Treg"}) {
        // No profile (titled by its siglum, no meta line), or a profile without an edition.
        VerseCardHarness witness(graph, QString::fromUtf8(id), false, english);
        EXPECT_FALSE(witness.card->aboutButton()) << id;
    }
    VerseCardHarness psi(graph, QStringLiteral("w:Ψ"), false, english);
    // Ψ has the omission in the first unit and is absent from the second, so it counts 0 of 2.
    // Without a profile the siglum is the title, and the line with date and description drops out.
    EXPECT_EQ(psi.card->shownTexts(), (QStringList{"Ψ", "Here it reads with the base in 0 of 2 units."}));
    EXPECT_EQ(psi.graph->byId(QStringLiteral("w:Ψ"))->detail, QStringLiteral("witness"));

    // A node of another kind: no kind label, the node's label as title.
    auto other = std::make_shared<const OrbitGraph>(QStringLiteral("x"),
        std::vector<OrbitNode>{OrbitNode(QStringLiteral("x"), OrbitNodeKind::reference, QStringLiteral("Plain"), QString())},
        std::vector<OrbitEdge>());
    VerseCardHarness plain(other, QStringLiteral("x"), false, nullptr);
    EXPECT_EQ(plain.card->kindLabel(), QString());
    EXPECT_EQ(plain.card->shownTexts(), QStringList{"Plain"});
}

// Checks the views without a card around them: which stretches they cut, which colour these take,
// and what remains when the text or the alignment is missing.
TEST(EditionVerseViews, TintTheFirstOccurrenceInTheUnitColourOverTheSurface)
{
    const auto english = greekEnglish();
    const auto graph = greekGraph(english);
    const QString text = QStringLiteral("θεὸν οὐδεὶς ἑώρακεν πώποτε· θεὸν");
    const EditionTintedVerse all(text, *graph, false);
    const Color first = editionMapPalette(AppColors::isDark())[0];
    // Joined again, the stretches give the whole verse, spaces and punctuation included. The
    // second θεὸν stays inside the last plain stretch.
    EXPECT_EQ(all.spans(),
        (QList<EditionVerseSpan>{{QStringLiteral("θεὸν"), first}, {QStringLiteral(" οὐδεὶς ἑώρακεν "), std::nullopt},
            {QStringLiteral("πώποτε"), editionMapPalette(AppColors::isDark())[1]}, {QStringLiteral("· θεὸν"), std::nullopt}}));
    const Color tint = editionTintBackground(first);
    // The tint lies 0.3 of the way from the surface to the unit's colour. It is mixed beforehand
    // and not drawn as a transparent layer, which is why the alpha is a full 255.
    EXPECT_EQ(tint, lerpColor(AppColors::surface(), first, 0.3));
    EXPECT_EQ(tint.a, 255) << "opaque";
    EXPECT_TRUE(EditionTintedVerse(QString(), *graph, false).spans().isEmpty());

    // The English: a token of both units keeps the first's colour; without an alignment, no size.
    const EditionEnglishVerse shown(*english, *graph);
    // "God" is token 10, claimed by both units; the first unit in order decides the colour.
    EXPECT_EQ(shown.spans().back(), (EditionVerseSpan{QStringLiteral("God"), first}));
    EditionVerseEnglish none;
    // The units still carry their word positions, but without an alignment there are no tokens for
    // them to point at. The view then takes no space and has no caption.
    none.units = english->units;
    const EditionEnglishVerse empty(none, *graph);
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
    EXPECT_TRUE(empty.caption().isEmpty());
    OriginalTextAlignment own = *english->alignment;
    // When the source is the reader's own translation there is nothing to explain, so the caption
    // shrinks to the name.
    own.translationId = QStringLiteral("bsb");
    EXPECT_EQ(EditionVerseOrbitTexts::englishCaption(own), QStringLiteral("BSB"));
}

// Grabs the verse card once per palette; the pictures are the result, and nothing about them is
// asserted here.
TEST(EditionVerseOrbitCard, GreekFixtureCardsInBothPalettes)
{
    VersePaletteRestore restore;
    TestSupport::loadReadingFonts();
    for (const char *palette : {"light", "dark"}) {
        // The palette comes first in the loop because greekGraph copies its colours while it
        // builds. A graph made once before the loop would carry the colours of another palette
        // into both grabs.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        const auto english = greekEnglish();
        VerseCardHarness verse(greekGraph(english), QStringLiteral("v"), false, english);
        verse.grab(QStringLiteral("edition_verse_card_greek_%1").arg(QString::fromLatin1(palette)));
    }
}

// The generated readings and WLC text of one verse of Ruth 3; none when not generated.
std::optional<std::pair<QList<VariationUnit>, QString>> generatedRuthVerse(int verse)
{
    QFile readings(TestSupport::generatedAssetRoot() + QStringLiteral("/assets/readings/ruth.json"));
    QFile wlc(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/bibles/translations/wlc/books/ruth.json"));
    if (!readings.open(QIODevice::ReadOnly) || !wlc.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const BookReadings book = BookReadings::parse(QString::fromUtf8(readings.readAll()));
    QString text;
    for (const QJsonValue &chapter : QJsonDocument::fromJson(wlc.readAll()).object().value(QStringLiteral("chapters")).toArray()) {
        if (chapter.toObject().value(QStringLiteral("number")).toInt() != 3) {
            continue;
        }
        for (const QJsonValue &entry : chapter.toObject().value(QStringLiteral("verses")).toArray()) {
            if (entry.toObject().value(QStringLiteral("number")).toInt() == verse) {
                text = entry.toObject().value(QStringLiteral("text")).toString();
            }
        }
    }
    // A verse number that the chapter lacks still gives a pair, with an empty text. The optional
    // is empty just when a file cannot be opened, so the caller checks the units for emptiness
    // itself.
    return std::make_pair(book.unitsFor(3, verse), text);
}

// Sets two opposite cases side by side: in 3:5 the base has words that the alternative leaves out,
// in 3:12 the alternative adds words that the base lacks.
TEST(EditionVerseOrbitCard, RuthThreeOnTheGeneratedKetivAndQere)
{
    TestSupport::loadReadingFonts();
    const auto five = generatedRuthVerse(5);
    const auto twelve = generatedRuthVerse(12);
    // The optionals are tested before they are dereferenced; the short-circuit of || keeps the
    // later checks from touching an empty one.
    if (!five || !twelve || five->first.isEmpty() || twelve->first.isEmpty()) {
        GTEST_SKIP() << "Ruth's readings or the WLC were not generated";
    }
    // The graph gets no English, in step with the null English that the cards below receive, and
    // "base" stands in the place of a siglum.
    const auto graphOf = [](const std::pair<QList<VariationUnit>, QString> &verse, const char *reference) {
        return buildEditionVerseOrbit({QString::fromLatin1(reference), verse.first, verse.second, QStringLiteral("base"), false, nullptr,
            editionMapPalette(AppColors::isDark()), AppColors::textSecondary()});
    };
    const auto graph5 = graphOf(*five, "3:5");
    EXPECT_EQ(graph5->byId(QStringLiteral("u0r1"))->label, QStringLiteral("omitted"));
    EXPECT_EQ(graph5->byId(QStringLiteral("u0r0"))->detail, QStringLiteral("base reading"));
    const auto graph12 = graphOf(*twelve, "3:12");
    // Here the base itself is the omission, so u0r0 is labelled "omitted" and u0r1 starts with
    // "adds ", the mirror image of 3:5.
    EXPECT_EQ(graph12->byId(QStringLiteral("u0r0"))->label, QStringLiteral("omitted"));
    EXPECT_TRUE(graph12->byId(QStringLiteral("u0r1"))->label.startsWith(QStringLiteral("adds ")));

    for (const char *id : {"v", "u0", "u0r1", "w:Ketiv"}) {
        VerseCardHarness card(graph5, QString::fromLatin1(id), true, nullptr);
        EXPECT_FALSE(card.card->englishVerse()) << "no English for the Hebrew notes";
        // The colon of w:Ketiv is replaced by an underscore, because Windows does not allow a
        // colon in a file name.
        card.grab(
            QStringLiteral("edition_verse_card_ruth_3_5_%1").arg(QString::fromLatin1(id).replace(QLatin1Char(':'), QLatin1Char('_'))));
    }
    {
        VerseCardHarness reading(graph5, QStringLiteral("u0r1"), true, nullptr);
        // The expected sentence takes its word from the generated unit, so it holds whatever
        // spelling and points the generated text has.
        EXPECT_EQ(reading.card->shownTexts().value(1), QStringLiteral("Omits “") + five->first[0].base + QStringLiteral("”."));
    }
    for (const char *id : {"v", "u0", "u0r0", "u0r1"}) {
        VerseCardHarness card(graph12, QString::fromLatin1(id), true, nullptr);
        card.grab(QStringLiteral("edition_verse_card_ruth_3_12_%1").arg(QString::fromLatin1(id)));
    }
    VerseCardHarness qere(graph12, QStringLiteral("w:Qere"), true, nullptr);
    ASSERT_TRUE(qere.card->aboutButton());
    // Navigation changes the harness's router and leaves the card on its page, so the grab after
    // the tap still shows the Qere card.
    TestSupport::tapCentre(qere.card->aboutButton());
    EXPECT_EQ(qere.router.location(), QStringLiteral("/edition/qere"));
    qere.grab(QStringLiteral("edition_verse_card_ruth_3_12_w_Qere"));
}

} // namespace
