/*
 * Drives the page of a single council from index loading to the finished dossier, using a real
 * CouncilScreen in a shown window. The rig hands the screen an index future together with offline,
 * directory and router dependencies, and pumps frames before a test reads the widgets. Tests pass
 * a pending future to hold the loading state, or use the overload whose index is already loaded.
 * They then check texts, section order and badges, and how a save updates the page in place.
 */
#include "constants/bible_theme_palettes.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/widgets/council_documents.h"
#include "features/councils/presentation/widgets/council_download_button.h"
#include "features/councils/presentation/widgets/council_figures.h"
#include "features/councils/presentation/widgets/council_panels.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/page_header.h"

#include "council_dossier_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>

namespace {

// The window is declared last and so destroyed first. The screen is its child, so it goes while
// the services and the `pushed` list it was given still exist.
struct CouncilScreenRig
{
    CouncilDossierOffline offline;
    CommentatorDirectoryProvider directory;
    QStringList pushed;
    QWidget window;

    // Takes the index as a future so that a test can decide when, or whether, it resolves. The
    // returned screen belongs to the window and lives as long as the rig.
    CouncilScreen &show(const QString &id, std::optional<SharedFuture<CouncilIndex>> index, QSize size = {600, 900})
    {
        CouncilScreenDeps deps;
        deps.index = std::move(index);
        deps.dossier.offline = &offline.service;
        deps.dossier.connectivity = &offline.connectivity;
        deps.dossier.directory = &directory;
        // Records the location and drops the second argument; no page is opened, so the screen
        // under test stays in place.
        deps.dossier.push = [this](const QString &location, const QVariant &) { pushed.append(location); };
        auto *screen = new CouncilScreen(id, deps, &window);
        window.resize(size);
        screen->resize(size);
        window.show();
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
        return *screen;
    }

    // The promise is fulfilled before the screen exists, so the screen starts from a future that
    // already holds its value.
    CouncilScreen &show(const QString &id, QSize size = {600, 900})
    {
        Promise<CouncilIndex> loaded;
        loaded.setValue(councilDossierIndex());
        return show(id, loaded.future(), size);
    }
};

// Reads the badge labels in child order, which the tests compare with the document order. The
// dossier must exist, so call it only once the index has loaded.
QStringList councilScreenBadges(const CouncilScreen &screen)
{
    QStringList badges;
    for (const _DocumentRow *row : screen.dossier()->findChildren<_DocumentRow *>()) {
        badges.append(row->badge()->badge().label);
    }
    return badges;
}

} // namespace

TEST(CouncilScreen, LoadingAndMissingCouncils)
{
    {
        CouncilScreenRig rig;
        Promise<CouncilIndex> loading;
        // The promise is still unfulfilled here, so the generic title and the spinner show, with
        // neither a dossier nor a missing message.
        CouncilScreen &screen = rig.show(QStringLiteral("nicaea-1"), loading.future());
        EXPECT_TRUE(screen.isLoading());
        EXPECT_EQ(screen.header()->title(), QStringLiteral("Council"));
        ASSERT_NE(screen.spinner(), nullptr);
        EXPECT_EQ(screen.missingText(), nullptr);
        EXPECT_EQ(screen.dossier(), nullptr);
        TestSupport::saveGrab(TestSupport::renderWidget(&screen), QStringLiteral("council-screen-loading"));
        // The index arrives: the dossier replaces the spinner.
        loading.setValue(councilDossierIndex());
        TestSupport::pumpFrame();
        EXPECT_EQ(screen.header()->title(), QStringLiteral("Nicaea I"));
        EXPECT_EQ(screen.spinner(), nullptr);
        EXPECT_NE(screen.dossier(), nullptr);
    }
    // Unknown, hidden and empty ids.
    for (const char *id : {"nicaea-i", "constantinople-2", ""}) {
        // A fresh rig for each id, so that no state carries over. The id is streamed into the
        // checks to name the failing case.
        CouncilScreenRig rig;
        CouncilScreen &screen = rig.show(QString::fromLatin1(id));
        // A council that is not found keeps the generic title; the id appears only in the message.
        EXPECT_EQ(screen.header()->title(), QStringLiteral("Council")) << id;
        ASSERT_NE(screen.missingText(), nullptr) << id;
        EXPECT_EQ(screen.missingText()->text(), QStringLiteral("No council with the id \"%1\" is in the index.").arg(QLatin1String(id)));
        EXPECT_EQ(screen.dossier(), nullptr);
    }
}

TEST(CouncilScreen, TheDossierShowsItsSectionsInOrder)
{
    CouncilScreenRig rig;
    // Saved before the screen is built, so the first summary already counts two offline documents.
    rig.offline.saveTwo();
    CouncilScreen &screen = rig.show(QStringLiteral("nicaea-1"));
    ASSERT_NE(screen.dossier(), nullptr);
    EXPECT_EQ(screen.header()->title(), QStringLiteral("Nicaea I"));
    const auto text = [&screen](const char *name) {
        const auto *label = screen.dossier()->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    };
    EXPECT_EQ(text("CouncilHeadingKicker"), QStringLiteral("COUNCIL I"));
    EXPECT_EQ(text("CouncilHeadingWhereAndWhen"), QStringLiteral("AD 325 · Nicaea"));
    EXPECT_EQ(text("CouncilHeadingConvened"), QStringLiteral("Convened by Constantine · 318 bishops"));
    EXPECT_EQ(screen.summaryLine()->text(), QStringLiteral("5 documents · 2 offline · 1 not yet ingested"));

    // The sections top to bottom.
    QStringList order;
    // Direct children only, so a panel inside another widget, such as the one the canons widget
    // holds, is not listed a second time. The order read is that of the child list, not of
    // positions on screen, so it relies on the sections being added from top to bottom.
    for (QWidget *child : screen.dossier()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *panel = qobject_cast<CouncilPanel *>(child)) {
            order.append(panel->label()->shownText());
        } else if (auto *label = qobject_cast<CouncilPanelLabel *>(child)) {
            order.append(label->shownText());
        } else if (auto *canons = qobject_cast<CouncilCanonsPanel *>(child)) {
            // The canons widget may have no panel, and the marker then shows up in the compared
            // list.
            order.append(canons->panel() ? canons->panel()->label()->shownText() : QStringLiteral("<no canons>"));
        } else if (qobject_cast<CouncilFiguresStrip *>(child)) {
            order.append(QStringLiteral("<figures>"));
        } else if (qobject_cast<CouncilReceptionNote *>(child)) {
            order.append(QStringLiteral("<reception>"));
        } else if (auto *topics = qobject_cast<CouncilTopicChips *>(child)) {
            // The chip count is part of the entry, so "<topics 2>" checks both the place of the
            // row and its size.
            order.append(QStringLiteral("<topics %1>").arg(topics->chips().size()));
        }
    }
    const QStringList expected{"THE QUESTION", "THE RULING", "CONDEMNED", "THE WORDS IT TURNED ON", "AFTER THE COUNCIL", "THE DOSSIER",
        "CANONS", "WHO WAS THERE", "<figures>", "<reception>", "<topics 2>"};
    EXPECT_EQ(order, expected);

    // A topic chip goes through the screen's router.
    screen.dossier()->findChild<CouncilTopicChips *>()->tap(1);
    EXPECT_EQ(rig.pushed, QStringList{QStringLiteral("/topics/lords-supper")});

    for (const char *palette : {"light", "dark"}) {
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(palette)));
        // Built again after each palette change so that the page takes the new colours. The
        // dossier is fetched afterwards because a build may replace it.
        screen.build();
        QWidget *page = screen.dossier();
        // The page is sized to its full height at the viewport's width, so the grab is not cut off
        // at the visible part. heightForWidth is not positive for a widget without such a rule,
        // and the size hint is used then.
        page->resize(screen.scrollArea()->viewport()->width(),
            page->heightForWidth(page->width()) > 0 ? page->heightForWidth(page->width()) : page->sizeHint().height());
        TestSupport::pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(page), QStringLiteral("council-dossier-") + QLatin1String(palette));
    }
    // The palette is shared by the whole process, so it is put back for the tests that follow.
    AppColors::resetToInitial();
}

TEST(CouncilScreen, ACouncilWithoutTermsOrFiguresLeavesThemOut)
{
    CouncilScreenRig rig;
    CouncilScreen &screen = rig.show(QStringLiteral("ephesus"));
    ASSERT_NE(screen.dossier(), nullptr);
    EXPECT_EQ(screen.dossier()->findChild<QWidget *>(QStringLiteral("CouncilTermsPanel")), nullptr);
    EXPECT_EQ(screen.dossier()->findChild<QWidget *>(QStringLiteral("CouncilFiguresLabel")), nullptr);
    EXPECT_EQ(screen.dossier()->findChild<CouncilFiguresStrip *>(), nullptr);
    // With no documents, the offline and not-yet-ingested parts drop out of the line altogether.
    EXPECT_EQ(screen.summaryLine()->text(), QStringLiteral("0 documents"));
    ASSERT_NE(screen.downloadButton()->notice(), nullptr);
    EXPECT_EQ(screen.downloadButton()->notice()->text(), QStringLiteral("No documents listed for this council yet."));
}

TEST(CouncilScreen, ASaveShowsOnTheSamePage)
{
    CouncilScreenRig rig;
    rig.offline.saveTwo();
    CouncilScreen &screen = rig.show(QStringLiteral("nicaea-1"));
    EXPECT_EQ(councilScreenBadges(screen), (QStringList{"OFFLINE", "OFFLINE", "NOT YET", "SENTENCE", "CANONS"}));
    // Held from before the tap, so that the later comparison can tell an updated page from a
    // rebuilt one.
    CouncilDownloadButton *button = screen.downloadButton();
    screen.downloadButton()->tap();
    // The save finishes asynchronously, so the test waits for the screen's refresh count instead
    // of a fixed number of frames.
    TestSupport::waitFor([&screen] { return screen.offlineRefreshCount() > 0; });
    // The same page, not a new one.
    EXPECT_EQ(screen.downloadButton(), button);
    TestSupport::pumpFrame();
    // Two documents were offline and the tap saves two more, 2 + 2 = 4. The fifth is not yet
    // ingested, so it cannot be saved and keeps its "NOT YET" badge.
    EXPECT_EQ(screen.summaryLine()->text(), QStringLiteral("5 documents · 4 offline · 1 not yet ingested"));
    EXPECT_EQ(councilScreenBadges(screen), (QStringList{"OFFLINE", "OFFLINE", "NOT YET", "OFFLINE", "OFFLINE"}));
    EXPECT_EQ(screen.downloadButton()->state().label(), QStringLiteral("Saved offline · tap to remove"));
}
