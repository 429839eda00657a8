// The history page's views: avatars (portrait, placeholder, stack), the identity and its
// chips, the timeline, the contemporaries, the sources, the library row, the backlink chip
// and the narrow and wide bodies.

#include "constants/bible_theme_palettes.h"
#include "features/library/domain/history_accents.h"
#include "features/library/presentation/widgets/history_library_rows.h"
#include "features/library/presentation/widgets/history_views.h"
#include "features/library/presentation/widgets/library_avatars.h"
#include "history_views_fixture.h"
#include "services/network/app_network_access.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/picture_loader.h"
#include "shared/widgets/router_scope.h"
#include "theme/color_conversion.h"

#include "backend_emulator.h"
#include "ui_test_support.h"

#include <QBuffer>
#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

// Builds small history entries by hand, gives them to the history widgets and checks titles,
// geometry, single rendered pixels and the routes that clicks lead to. Entries start as people,
// and a test then overwrites the kind, events or sources it needs. A portrait travels as generated
// PNG bytes into the emulator's storage, and its address in the entry makes the avatar load it
// through PictureLoader. The loader and the palette are shared by the whole process, so the
// fixture clears the one around each test and resets the other afterwards. The last test asserts
// nothing about looks and only saves images.
HistoryEntry pagePerson(const QString &id, const QString &name, int anchor, bool person = true)
{
    HistoryEntry entry;
    entry.kind = HistoryKind::person;
    entry.id = id;
    entry.name = name;
    entry.isPerson = person;
    // The anchor year decides more than a label: the tests use it for the era colour, for a hymn's
    // placeholder text and for who counts as a contemporary.
    entry.anchor = anchor;
    return entry;
}

// Collects the titles by object name at any depth, so those inside nested columns are found too.
// The callers compare whole lists, which checks the order of the sections and catches a title too
// many.
QStringList sectionTitles(const QWidget *body)
{
    QStringList titles;
    for (const QLabel *label : body->findChildren<QLabel *>(QStringLiteral("historySectionTitle"))) {
        titles.append(label->text());
    }
    return titles;
}

QByteArray pngOf(const QColor &color)
{
    // One flat colour, so whatever scaling or cropping the avatar applies, a pixel inside the
    // portrait still has exactly this colour.
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    // The buffer writes straight into bytes through the pointer, so bytes has to be declared first
    // and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Renders the whole widget anew on each call, so two calls can see different states if a picture
// arrives between them.
QRgb pixelAt(QWidget *widget, QPoint point)
{
    return TestSupport::renderWidget(widget).pixel(point);
}

class LibraryHistoryPageTest : public HistoryViewsTest
{
protected:
    LibraryHistoryPageTest()
    {
        // A picture kept from an earlier test could otherwise answer a load, and the first test
        // counts on no load having been started.
        PictureLoader::instance().clear();
        emu.start();
    }
    ~LibraryHistoryPageTest() override
    {
        // A destructor's body runs before the members are destroyed, so the loader is emptied
        // while the emulator that serves its pictures still exists.
        PictureLoader::instance().clear();
        AppColors::resetToInitial();
    }

    // The folder here has to match the object name given to putObject: "portraits/luther.png" in
    // the bucket "commentaries" is reached with storageUrl("luther.png").
    QString storageUrl(const QString &path) const
    {
        return emu.baseUrl() + QStringLiteral("/storage/v1/object/public/commentaries/portraits/") + path;
    }

    // Declared before the emulator, so the scoped paths are set up first and taken down last.
    TestSupport::ScopedAppPaths paths;
    BackendEmulator emu;
};

} // namespace

TEST_F(LibraryHistoryPageTest, AvatarsShowThePortraitOrAPlaceholderInTheErasAccentWithItsText)
{
    // No portrait: no fetch at all, the placeholder in the era's accent a quarter toward black.
    HistoryEntry luther = pagePerson(QStringLiteral("martin-luther"), QStringLiteral("Martin Luther"), 1523);
    {
        // The inner braces end this log before the portrait part below, which does send requests.
        ScopedNetworkRequestLog requests;
        LibraryAvatar avatar(luther, 96, 115.2, 16);
        TestSupport::pumpEvents();
        EXPECT_TRUE(requests.sent().isEmpty());
        EXPECT_EQ(PictureLoader::instance().loadsStarted(), 0);
        // The height asked for is 115.2 and the widget settles on 115, as widget sizes are whole
        // pixels.
        EXPECT_EQ(avatar.size(), QSize(96, 115));
        EXPECT_EQ(LibraryAvatar::placeholderText(luther), "ML");
        // The point is centred across but only 10 px from the top, clear of the centred initials.
        // A quarter toward black keeps three quarters of each channel, so (142, 59, 47) becomes
        // about (106, 44, 35).
        EXPECT_EQ(pixelAt(&avatar, QPoint(48, 10)), toQColor(lerpColor(Color::argb(0xFF8E3B2F), Color::argb(0xFF000000), 0.25)).rgb());
        TestSupport::saveGrab(TestSupport::renderWidget(&avatar), QStringLiteral("history-avatar-placeholder"));
    }

    // The text sizes: a hymn's year and a three-letter abbreviation at 0.3, two initials at 0.4.
    HistoryEntry hymn = pagePerson(QStringLiteral("h"), QStringLiteral("Amazing Grace"), 1779, false);
    hymn.kind = HistoryKind::hymn;
    HistoryEntry creed = pagePerson(QStringLiteral("wcf"), QStringLiteral("Westminster Confession"), 1646, false);
    creed.kind = HistoryKind::creed;
    creed.abbreviation = QStringLiteral("WCF");
    EXPECT_EQ(LibraryAvatar::placeholderText(hymn), "1779");
    EXPECT_DOUBLE_EQ(LibraryAvatar::placeholderTextSize(QStringLiteral("1779"), 100), 30);
    EXPECT_DOUBLE_EQ(LibraryAvatar::placeholderTextSize(QStringLiteral("ML"), 100), 40);
    // The abbreviation has to win over the name: "WCF" has three letters and gives 30, while "WC"
    // taken from the two words of the name would give 40.
    EXPECT_DOUBLE_EQ(LibraryAvatar::placeholderTextSize(creed.initials(), 100), 30);
    // One era, one colour, whatever the kind.
    HistoryEntry owen = pagePerson(QStringLiteral("owen"), QStringLiteral("John Owen"), 1660);
    EXPECT_EQ(LibraryAvatar::placeholderColor(owen), LibraryAvatar::placeholderColor(creed));
    // Lower-case words only: a blank coloured box.
    const HistoryEntry blank = pagePerson(QStringLiteral("b"), QStringLiteral("of the desert"), 400);
    LibraryAvatar empty(blank, 56, 56);
    const QImage emptyImage = TestSupport::renderWidget(&empty);
    // Compares the centre, where initials would stand, with a point 20 px above it. Equal colours
    // mean the centre is plain background.
    EXPECT_EQ(emptyImage.pixel(28, 28), emptyImage.pixel(28, 8)) << "no text drawn";

    // A portrait covers the box once loaded; one that fails leaves the placeholder.
    emu.putObject(QStringLiteral("commentaries"), QStringLiteral("portraits/luther.png"), pngOf(Qt::green), "image/png");
    luther.portrait = storageUrl(QStringLiteral("luther.png"));
    LibraryAvatar portrait(luther, 96, 115.2, 16);
    // Loading is asynchronous. The assertion stops the test here if the portrait never arrives, as
    // the pixel checks below would then only describe the placeholder.
    ASSERT_TRUE(TestSupport::waitFor([&] { return portrait.showsPortrait(); }));
    EXPECT_EQ(pixelAt(&portrait, QPoint(48, 57)), QColor(Qt::green).rgb());
    // With a radius of 16 the corner's arc is centred on (16, 16). The middle of pixel (1, 1) is
    // about 20.5 px from there, so it lies outside the rounded box.
    EXPECT_NE(pixelAt(&portrait, QPoint(1, 1)), QColor(Qt::green).rgb()) << "clipped to the corner radius";
    HistoryEntry missing = luther;
    missing.portrait = storageUrl(QStringLiteral("nobody.png"));
    LibraryAvatar failed(missing, 96, 115.2, 16);
    // A failed portrait changes nothing visible to wait for, so the wait asks the loader instead.
    // The width passed to peek has to be the one the avatar loads with, here for a 96 px box at a
    // pixel ratio of 1.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return PictureLoader::instance().peek(*missing.portrait, LibraryAvatar::decodeWidthFor(96, 1)).status
            == PictureLoader::Status::failed;
    }));
    EXPECT_FALSE(failed.showsPortrait());
    EXPECT_EQ(failed.findChildren<QLabel *>().size(), 0) << "no message";
    EXPECT_EQ(LibraryAvatar::decodeWidthFor(600, 2), LibraryAvatar::kMaxDecodeWidth);
}

TEST_F(LibraryHistoryPageTest, StacksShowTheFirstThreeOverlappingByAQuarter)
{
    QList<HistoryEntry> five;
    for (int i = 0; i < 5; ++i) {
        five.append(pagePerson(QString::number(i), QStringLiteral("Person %1").arg(i), 1500 + i));
    }
    // Five entries go in and three avatars come out. At size 40 each next avatar starts 0.74 * 40
    // = 29.6 px further on, so the second stands at x = 30 and the total is 40 + 59.2, rounded to
    // 99.
    LibraryAvatarStack stack(five, kParchment, 40);
    ASSERT_EQ(stack.avatars().size(), 3);
    EXPECT_EQ(stack.width(), qRound(40 + 2 * 0.74 * 40));
    EXPECT_EQ(stack.avatars()[1]->x(), qRound(0.74 * 40));
    EXPECT_EQ(LibraryAvatarStack(five.mid(0, 1), kParchment, 48).width(), 48);
    EXPECT_EQ(LibraryAvatarStack({}, kParchment, 48).width(), 0);
    // The ring is drawn in parchment at the outline.
    EXPECT_EQ(pixelAt(stack.avatars()[0], QPoint(20, 1)), toQColor(kParchment).rgb());
}

TEST_F(LibraryHistoryPageTest, BodiesTitleTheirSectionsByWhatTheEntryIsAndLeaveOutWhatItLacks)
{
    StackRouter router(QStringLiteral("/library"));
    LibraryHistory history;
    HistoryEntry luther = pagePerson(QStringLiteral("martin-luther"), QStringLiteral("Martin Luther"), 1523);
    luther.period = QStringLiteral("1483–1546");
    luther.events = {{1483, false, QStringLiteral("Born")}, {1546, false, QStringLiteral("Died")}};
    // The group's year is only seven from Luther's, so it would be listed beside him if being a
    // person were not also required.
    HistoryEntry band = pagePerson(QStringLiteral("band"), QStringLiteral("The Wittenberg Circle"), 1530, false);
    band.events = {{1530, false, QStringLiteral("Gathered")}};
    HistoryEntry hermit = pagePerson(QStringLiteral("hermit"), QStringLiteral("Antony the Great"), 300);
    history.people = {luther, band, hermit};
    // Fourteen writers dated 1500 to 1513 all fall within 45 years of 1523. That is more than
    // either layout shows, so the counts of 8 and 12 below are real limits and not a shortage of
    // people.
    for (int i = 0; i < 14; ++i) {
        history.people.append(pagePerson(QStringLiteral("p%1").arg(i), QStringLiteral("Writer %1").arg(i), 1500 + i));
    }

    QWidget page;
    // The bodies are children of this page, which is how the clicks at the end reach this router
    // and change its location.
    markRouterRoot(&page, &router);
    // A non-person of the people list: "Through time", never a contemporary, "Its story".
    HistoryEntryBody bandBody(history, band, false, &page);
    EXPECT_EQ(sectionTitles(&bandBody), (QStringList{"Through time", "In your library", "Living at the time"}));
    EXPECT_EQ(HistoryBacklinkChip::labelFor(band), "Its story");
    HistoryEntryBody narrow(history, luther, false, &page);
    // The title "Life" depends on the entry being a person and not on its events: the hermit
    // further down has none and is titled the same way.
    EXPECT_EQ(sectionTitles(&narrow), (QStringList{"Life", "In your library", "Living at the time"}));
    EXPECT_EQ(narrow.contemporaries().size(), 8);
    for (const HistoryEntry &near : narrow.contemporaries()) {
        EXPECT_NE(near.id, "band");
        EXPECT_NE(near.id, "martin-luther");
    }
    // A person without links: the library title over no rows, only the era chip.
    auto *rows = narrow.findChild<HistoryLibraryRows *>();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->rowViews().isEmpty());
    EXPECT_EQ(narrow.findChild<HistoryIdentity *>()->chipLabels(), (QStringList{"Reformation"}));
    // No sources: an empty box.
    EXPECT_EQ(narrow.findChild<HistorySources *>()->maximumSize(), QSize(0, 0));
    // Nobody within 45 years: no "Living at the time" at all.
    HistoryEntryBody alone(history, hermit, false, &page);
    EXPECT_EQ(sectionTitles(&alone), (QStringList{"Life", "In your library"}));

    HistoryEntryBody wide(history, luther, true, &page);
    EXPECT_EQ(wide.contemporaries().size(), 12);
    ASSERT_NE(wide.leftColumn(), nullptr);
    EXPECT_EQ(wide.leftColumn()->width(), HistoryEntryBody::kWideLeftWidth);
    // This entry has no summary text set, so the check is on where the summary widget sits and not
    // on its words.
    EXPECT_NE(wide.leftColumn()->widget()->findChild<QWidget *>(QStringLiteral("historySummary")), nullptr);
    EXPECT_NE(wide.rightColumn()->widget()->findChild<HistoryTimeline *>(), nullptr) << "the timeline in the card on the right";
    EXPECT_EQ(wide.leftColumn()->widget()->findChild<HistoryTimeline *>(), nullptr);

    // The era chip opens the timeline there; a contemporary opens over this page.
    page.resize(600, 1400);
    narrow.resize(600, 1400);
    page.show();
    auto *eraChip = narrow.findChild<HistoryIdentity *>()->findChild<QAbstractButton *>();
    ASSERT_NE(eraChip, nullptr);
    eraChip->click();
    EXPECT_EQ(router.location(), "/library/timeline?era=c16");
    auto *strip = narrow.findChild<HistoryContemporaries *>();
    // The cast is unchecked and relies on the strip's items being buttons. The expected route is
    // taken from the same list that filled the strip, so the check also ties the item's position
    // to its entry.
    static_cast<QAbstractButton *>(strip->items().first())->click();
    EXPECT_EQ(router.location(), narrow.contemporaries().first().route());
}

TEST_F(LibraryHistoryPageTest, TheTimelineDrawsOneDotPerEventWithTheInkReadableOnItsBackground)
{
    const Color accent = Color::argb(0xFF3D4C8F);
    const Color dark = Color::rgb(0x0D1B2A);
    HistoryTimeline one({{1517, false, QStringLiteral("Posts the theses")}}, accent, dark, 58, 14.5);
    EXPECT_EQ(one.rowCount(), 1);
    // 4.5 is the usual least contrast for body text. The accent itself reaches only about 2.2
    // against this background, so the ink has to be a lighter colour than the accent passed in.
    EXPECT_GE(contrastRatio(one.ink(), dark), 4.5);
    one.resize(320, one.sizeHint().height());
    const QImage image = TestSupport::renderWidget(&one);
    // The rail of the only row: the dot, and no line below it.
    const int railX = 58 + 12 + 5;
    EXPECT_EQ(image.pixel(railX, 10), toQColor(one.ink()).rgb());
    // The row is sized to its hint, so its last lines are real content. The pixel on the rail is
    // compared with one 13 px to its left at the same height, which is plain background.
    EXPECT_EQ(image.pixel(railX, image.height() - 2), image.pixel(58 + 4, image.height() - 2)) << "no rail line under the last dot";

    // A negative year is shown as BC and the flag adds "c.", so -4 with true reads "c. 4 BC".
    HistoryTimeline two({{-4, true, QStringLiteral("Born")}, {30, false, QStringLiteral("Died")}}, accent, dark, 58, 14.5);
    two.resize(320, two.sizeHint().height());
    const QImage both = TestSupport::renderWidget(&two);
    const QLabel *first = two.findChild<QLabel *>(QStringLiteral("historyEventYear"));
    EXPECT_EQ(first->text(), "c. 4 BC");
    EXPECT_EQ(both.pixel(railX, 18), toQColor(AppColors::border()).rgb()) << "the line joins the dots";
    EXPECT_TRUE(HistoryTimeline({}, accent, dark, 58, 14.5).findChildren<QWidget *>().isEmpty());
}

TEST_F(LibraryHistoryPageTest, SourcesOpenOnlyWebAddressesAndTheBacklinkIsOneNamedButton)
{
    QList<QUrl> opened;
    ScopedExternalLinkOpener opener({[](const QUrl &) { return true; },
        [&](const QUrl &url) {
            opened.append(url);
            return true;
        }});
    HistoryEntry creed = pagePerson(QStringLiteral("wcf"), QStringLiteral("Westminster Confession of Faith"), 1646, false);
    creed.kind = HistoryKind::creed;
    creed.sources = {{QStringLiteral("The text"), QStringLiteral("https://example.org/wcf")},
        {QStringLiteral("A file"), QStringLiteral("file:///etc/passwd")}, {QStringLiteral("Nothing"), QStringLiteral("::not a url")}};
    HistorySources sources(creed);
    // All three sources get a row, including the two that cannot be opened. Only the click is
    // without effect for those.
    ASSERT_EQ(sources.rows().size(), 3);
    EXPECT_EQ(sources.findChild<QLabel *>()->text(), "SOURCES");
    for (QWidget *row : sources.rows()) {
        static_cast<QAbstractButton *>(row)->click();
        EXPECT_GE(row->minimumHeight(), 44);
    }
    // Lets queued work finish before the list is compared, so that a late opening of the file
    // address would still be noticed.
    TestSupport::pumpEvents();
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.org/wcf"))}));

    HistoryBacklinkChip chip(creed);
    EXPECT_EQ(chip.text(), "Its history");
    // The visible text is the same for every creed, so the accessible name adds the entry's name
    // to tell one chip from another.
    EXPECT_EQ(chip.accessibleName(), "Its history: Westminster Confession of Faith");
    EXPECT_TRUE(chip.findChildren<QWidget *>().isEmpty()) << "the icon and the text are not announced apart";

    HistoryLibraryRow row(QStringLiteral("article"), QStringLiteral("Read the text"), {}, true);
    EXPECT_EQ(row.subtitle(), "On this device");
    EXPECT_NE(row.findChild<QWidget *>(QStringLiteral("historyOnDeviceCheck")), nullptr);
    HistoryLibraryRow online(QStringLiteral("article"), QStringLiteral("Read the text"), {}, false);
    EXPECT_EQ(online.subtitle(), "Not on this device \u00b7 reads online");
    EXPECT_EQ(online.findChild<QWidget *>(QStringLiteral("historyOnDeviceCheck")), nullptr);
    EXPECT_GE(online.sizeHint().height(), 60);
}

TEST_F(LibraryHistoryPageTest, ALongNameWrapsInTheIdentityAndIsCutAfterTwoLinesInTheStrip)
{
    const HistoryEntry longName = pagePerson(
        QStringLiteral("l"), QStringLiteral("Nikolaus Ludwig Reichsgraf von Zinzendorf und Pottendorf of Herrnhut in Saxony"), 1740);
    HistoryIdentity identity(longName, false);
    identity.resize(360, identity.heightForWidth(360));
    identity.show();
    auto *name = identity.findChild<ElidedTextLabel *>(QStringLiteral("historyName"));
    // The label gets its width and matching height by hand, because how many lines it shows
    // depends on the room it has.
    name->resize(240, name->heightForWidth(240));
    EXPECT_GT(name->shownLines().size(), 2);
    EXPECT_FALSE(name->isCut());

    HistoryContemporaries strip({longName});
    strip.resize(400, 96);
    strip.show();
    auto *stripName = strip.items().first()->findChild<ElidedTextLabel *>();
    EXPECT_EQ(stripName->shownLines().size(), 2);
    EXPECT_TRUE(stripName->isCut());
}

TEST_F(LibraryHistoryPageTest, BodiesLookRightInLightAndDark)
{
    LibraryHistoryProvider &loaded = history(kHistoryPeopleFixture, kHistoryCreedsFixture, kHistoryHymnsFixture);
    // The dereference makes a copy, so the summary, events and sources set below do not change the
    // loaded history that the body also receives.
    HistoryEntry luther = *loaded.current().find(HistoryKind::person, QStringLiteral("martin-luther"));
    luther.summary = QStringLiteral("Monk, professor and reformer whose theses of 1517 began the Reformation.");
    luther.events = {{1483, false, QStringLiteral("Born at Eisleben")}, {1517, false, QStringLiteral("Posts the Ninety-five Theses")},
        {1546, false, QStringLiteral("Died at Eisleben")}};
    luther.sources = {{QStringLiteral("Luther's works"), QStringLiteral("https://example.org/luther")}};
    for (const char *palette : {"light", "dark"}) {
        // The palette is set before the widgets are built, and the fixture's destructor puts the
        // initial one back.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        for (bool wide : {false, true}) {
            QWidget window;
            auto *column = new QVBoxLayout(&window);
            column->addWidget(new HistoryEntryBody(loaded.current(), luther, wide, &window));
            window.resize(wide ? 1400 : 600, 900);
            window.show();
            TestSupport::pumpEvents();
            TestSupport::saveGrab(TestSupport::renderWidget(&window),
                QStringLiteral("history-body-%1-%2").arg(QString::fromLatin1(palette), wide ? "wide" : "narrow"));
        }
    }
}
