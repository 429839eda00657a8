#include "features/letters/presentation/screens/reader/letter_reader_screen.h"

#include "features/letters/presentation/screens/reader/letter_reader_masthead.h"
#include "features/letters/presentation/screens/reader/letter_reader_mobile_scaffold.h"
#include "features/letters/presentation/widgets/letter_index_aids.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/drawer_utility_section.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reader_scroll_view.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::pumpFrame;

namespace {

// What the fixture's load answers: one library, bodies by letter id.
struct ReaderScreenFixtureData
{
    LetterLibrary library;
    QHash<QString, LetterBody> bodies;
};

QCoro::Task<LetterLibrary> fixtureCatalog(ReaderScreenFixtureData *data)
{
    co_return LetterLibrary(data->library);
}

QCoro::Task<> fixtureNothing()
{
    co_return;
}

QCoro::Task<> fixtureRecord(QString)
{
    co_return;
}

QCoro::Task<std::optional<LetterBody>> fixtureBody(ReaderScreenFixtureData *data, Letter letter)
{
    const auto found = data->bodies.constFind(letter.id);
    if (found == data->bodies.cend()) {
        co_return std::nullopt;
    }
    co_return std::optional<LetterBody>(*found);
}

QCoro::Task<std::optional<QHash<QString, QStringList>>> fixtureTopics()
{
    co_return std::nullopt;
}

LetterReaderLoadSteps fixtureSteps(ReaderScreenFixtureData &data)
{
    using namespace std::placeholders;
    LetterReaderLoadSteps steps;
    steps.loadCatalog = std::bind(fixtureCatalog, &data);
    steps.loadCatalogFull = std::bind(fixtureCatalog, &data);
    steps.recordRecent = fixtureRecord;
    steps.initializeLinks = fixtureNothing;
    steps.initializeTags = fixtureNothing;
    steps.loadBody = std::bind(fixtureBody, &data, _1);
    steps.topicAssociations = fixtureTopics;
    return steps;
}

LetterBody fixtureLetterBody(const QString &id, int sections, int paragraphs, bool labelled)
{
    LetterBody body;
    body.id = id;
    body.title = QStringLiteral("Fixture");
    body.author = QStringLiteral("Clement of Rome");
    for (int i = 0; i < sections; ++i) {
        LetterSection section;
        section.id = QStringLiteral("s%1").arg(i);
        if (labelled) {
            section.label = QStringLiteral("Chapter %1").arg(i + 1);
        }
        for (int j = 0; j < paragraphs; ++j) {
            section.paragraphs << QStringLiteral(
                "The Church of God which sojourns at Rome, paragraph %1 of section %2, to the Church of God "
                "sojourning at Corinth, to them that are called and sanctified.")
                                      .arg(j)
                                      .arg(i);
        }
        body.sections << section;
    }
    return body;
}

struct ReaderScreenRig
{
    explicit ReaderScreenRig(QSize size)
        : reading(prefs)
    {
        Letter letter;
        letter.id = QStringLiteral("labelled");
        letter.title = QStringLiteral("The First Epistle of Clement to the Corinthians");
        letter.author = QStringLiteral("Clement of Rome");
        letter.tradition = QStringLiteral("Early Church");
        letter.source = QStringLiteral("Ante-Nicene Fathers, Vol. 1");
        data.library.letters << letter;
        data.bodies.insert(letter.id, fixtureLetterBody(letter.id, 12, 3, true));
        letter.id = QStringLiteral("one");
        data.library.letters << letter;
        data.bodies.insert(letter.id, fixtureLetterBody(letter.id, 1, 1, false));
        letter.id = QStringLiteral("bodiless");
        data.library.letters << letter;
        window.resize(size);
    }

    LetterReaderScreen *open(const QString &id)
    {
        LetterReaderScreen::Deps deps;
        deps.letterId = id;
        deps.steps = fixtureSteps(data);
        deps.reading = &reading;
        deps.navStore = &nav;
        deps.ticker = &frames;
        delete screen;
        screen = new LetterReaderScreen(deps, &window);
        screen->setGeometry(window.rect());
        window.show();
        for (int i = 0; i < 6; ++i) {
            pumpFrame();
            screen->page()->ensureLayout();
        }
        return screen;
    }

    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading;
    BottomNavVisibilityStore nav;
    ManualTickerProvider frames;
    ReaderScreenFixtureData data;
    QWidget window;
    LetterReaderScreen *screen = nullptr;
};

} // namespace

TEST(LetterReaderScreenTest, MissingLettersAndBodiesSayWhy)
{
    ReaderScreenRig rig(QSize(1400, 900));
    auto *missing = rig.open(QStringLiteral("stale-id"));
    EXPECT_TRUE(missing->isLoaded());
    EXPECT_EQ(missing->shownMessage(), QStringLiteral("Letter not found in the catalog."));

    auto *bodiless = rig.open(QStringLiteral("bodiless"));
    EXPECT_EQ(bodiless->shownMessage(), QStringLiteral("Letter body could not be loaded. Check your connection and try again."));
    EXPECT_FALSE(bodiless->anchors().has_value());
    // No rail on the desktop without a body.
    EXPECT_EQ(bodiless->rail(), nullptr);
}

TEST(LetterReaderScreenTest, DesktopShowsTheDrawerPageWithTheRail)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(1400, 900));
    auto *screen = rig.open(QStringLiteral("labelled"));
    ASSERT_TRUE(screen->isDesktopLayout());
    ASSERT_NE(screen->desktopScaffold(), nullptr);
    EXPECT_EQ(screen->desktopScaffold()->title(), QStringLiteral("Letter"));
    ASSERT_NE(screen->rail(), nullptr);
    EXPECT_EQ(screen->rail()->header()->positionText(), QStringLiteral("1/12"));
    ASSERT_EQ(screen->anchors()->anchors.size(), 12u);

    // Scrolling to the third chapter makes it current.
    const auto third = screen->page()->anchorOffset(screen->anchors()->anchors[2].key);
    ASSERT_TRUE(third.has_value());
    screen->page()->jumpTo(*third);
    pumpFrame();
    EXPECT_EQ(screen->rail()->header()->positionText(), QStringLiteral("3/12"));

    // A new reading size lays the text out again with the same keys.
    const AnchorKey firstKey = screen->anchors()->anchors[0].key;
    const int builds = screen->rowBuilds();
    rig.reading.setFontSize(24);
    for (int i = 0; i < 4; ++i) {
        pumpFrame();
        screen->page()->ensureLayout();
    }
    EXPECT_GT(screen->rowBuilds(), builds);
    EXPECT_EQ(screen->anchors()->anchors[0].key, firstKey);
    EXPECT_TRUE(firstKey.isMounted());
    const auto moved = screen->page()->anchorOffset(screen->anchors()->anchors[2].key);
    ASSERT_TRUE(moved.has_value());
    EXPECT_GT(*moved, *third);
}

TEST(LetterReaderScreenTest, NarrowLayoutsAndTheBottomNavigation)
{
    ScopedMotionPolicy still(false);
    ReaderScreenRig rig(QSize(420, 860));
    auto *one = rig.open(QStringLiteral("one"));
    ASSERT_NE(one->mobileScaffold(), nullptr);
    // One anchor: the scroller, no "Contents".
    EXPECT_NE(one->mobileScaffold()->quickScroller(), nullptr);
    EXPECT_EQ(one->mobileScaffold()->contentsButton(), nullptr);
    EXPECT_NE(one->mobileScaffold()->backToTop(), nullptr);

    auto *many = rig.open(QStringLiteral("labelled"));
    ASSERT_NE(many->mobileScaffold(), nullptr);
    EXPECT_NE(many->mobileScaffold()->contentsButton(), nullptr);

    // A user's scroll down hides the bottom navigation, up shows it.
    ReaderScrollView *page = many->page();
    rig.nav.setVisible(true);
    TestSupport::sendMouse(page->viewport(), QEvent::MouseButtonPress, QPointF(200, 600));
    TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 500));
    TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 300));
    EXPECT_FALSE(rig.nav.visible());
    EXPECT_GT(many->mobileScaffold()->appBarHidden(), 0.0);
    TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 350));
    EXPECT_TRUE(rig.nav.visible());
    EXPECT_DOUBLE_EQ(many->mobileScaffold()->appBarHidden(), 0.0);
    TestSupport::sendMouse(page->viewport(), QEvent::MouseMove, QPointF(200, 200));
    TestSupport::sendMouse(page->viewport(), QEvent::MouseButtonRelease, QPointF(200, 200), Qt::NoButton);
    EXPECT_FALSE(rig.nav.visible());

    // Leaving the page shows it again after the frame.
    delete rig.screen;
    rig.screen = nullptr;
    pumpFrame();
    EXPECT_TRUE(rig.nav.visible());
}

TEST(LetterReaderMastheadTest, ShowsOnlyWhatTheLetterHas)
{
    Letter letter;
    letter.id = QStringLiteral("x");
    letter.title = QStringLiteral("Letter CXC");
    letter.author = QStringLiteral("Basil of Caesarea");
    letter.tradition = QStringLiteral("Early Church");
    LetterReaderMasthead bare(letter, std::nullopt);
    bare.layout(600);
    // No subcategory, dates, recipient, year or description: the author line ends it.
    EXPECT_EQ(bare.shownTexts(),
        QStringList({QStringLiteral("Early Church"), QStringLiteral("Letter CXC"), QStringLiteral("Basil of Caesarea")}));

    letter.subcategory = QStringLiteral("Pastoral");
    letter.recipient = QStringLiteral("Amphilochius");
    letter.description = QString();
    LetterReaderMasthead full(letter, std::nullopt);
    full.layout(600);
    EXPECT_EQ(full.shownTexts(),
        QStringList({QStringLiteral("Early Church"), QStringLiteral("Pastoral"), QStringLiteral("Letter CXC"),
            QStringLiteral("Basil of Caesarea"), QStringLiteral("to Amphilochius")}));

    // The footer: translator, source, "Public domain"; nothing but its gap without a line.
    Letter credited = letter;
    credited.source = QStringLiteral("Nicene and Post-Nicene Fathers, Series II, Vol. 8");
    EXPECT_EQ(LetterReaderFooter::linesFor(credited),
        QStringList({QStringLiteral("Nicene and Post-Nicene Fathers, Series II, Vol. 8"), QStringLiteral("Public domain")}));
    Letter plain = letter;
    plain.isPublicDomain = false;
    LetterReaderFooter none(plain);
    EXPECT_TRUE(none.lines().isEmpty());
    EXPECT_DOUBLE_EQ(none.layout(600), 24.0);
}

TEST(LetterReaderBodyTest, HeadingsParagraphsAndTheDropCapital)
{
    LetterBody body = fixtureLetterBody(QStringLiteral("b"), 2, 2, true);
    body.sections[1].label = QStringLiteral("   ");
    body.sections[0].paragraphs[0] = QStringLiteral("The Church of God");
    const LetterReaderAnchors anchors = buildLetterReaderAnchors(body, {});
    LetterReadingStyle style;
    style.size = 20;
    const auto specs = letterReaderBodySpecs(body, anchors, style, 20, 20);
    // Heading, two paragraphs, a blank heading without a key, two paragraphs.
    ASSERT_EQ(specs.size(), 6u);
    EXPECT_TRUE(specs[0].key.has_value());
    EXPECT_DOUBLE_EQ(fontPxOf(specs[0].font), 17.0);
    EXPECT_EQ(specs[0].font.weight(), QFont::Bold);
    EXPECT_NEAR(specs[0].font.letterSpacing(), 0.3, 0.01);
    EXPECT_DOUBLE_EQ(specs[0].gapAfter, 6.0);
    EXPECT_TRUE(specs[1].dropCap);
    EXPECT_DOUBLE_EQ(fontPxOf(specs[1].dropCapFont), 66.0);
    EXPECT_EQ(specs[1].dropCapFont.weight(), QFont::DemiBold);
    EXPECT_DOUBLE_EQ(specs[1].lineHeight, 1.55);
    EXPECT_FALSE(specs[2].dropCap);
    EXPECT_FALSE(specs[3].key.has_value());
    EXPECT_EQ(specs[3].text, QStringLiteral("   "));
    EXPECT_TRUE(specs[4].key.has_value());
    EXPECT_EQ(anchors.anchors.size(), 1u);
}

TEST(LetterReaderBodyTest, LetterTextIsShownAsPlainText)
{
    // Markup in a letter's texts is shown as written, never read as rich text.
    LetterBody body = fixtureLetterBody(QStringLiteral("b"), 1, 1, true);
    body.sections[0].label = QStringLiteral("<b>Chapter</b>");
    body.sections[0].paragraphs[0] = QStringLiteral("<img src=x>Grace &amp; peace");
    const LetterReaderAnchors anchors = buildLetterReaderAnchors(body, {});
    const auto specs = letterReaderBodySpecs(body, anchors, LetterReadingStyle(), 0, 0);
    LetterTextRow paragraph(specs[1]);
    paragraph.layout(400);
    ASSERT_EQ(paragraph.accessibleNodes().size(), 1);
    EXPECT_EQ(paragraph.accessibleNodes().front().text, QStringLiteral("<img src=x>Grace &amp; peace"));
    EXPECT_EQ(anchors.anchors.front().label, QStringLiteral("<b>Chapter</b>"));

    Letter letter;
    letter.title = QStringLiteral("<i>Title</i>");
    letter.author = QStringLiteral("A");
    letter.tradition = QStringLiteral("Patristic");
    letter.description = QStringLiteral("<a href='x'>link</a>");
    LetterReaderMasthead masthead(letter, std::nullopt);
    masthead.layout(600);
    EXPECT_TRUE(masthead.shownTexts().contains(QStringLiteral("<i>Title</i>")));
    EXPECT_TRUE(masthead.shownTexts().contains(QStringLiteral("<a href='x'>link</a>")));
}
