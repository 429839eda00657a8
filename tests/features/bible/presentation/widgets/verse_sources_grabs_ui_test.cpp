// The creeds and hymns tabs over the data the build generates, grabbed narrow and wide to
// look at: Romans 8:28 in the converted confessions, Romans 8:14 in the Open Hymnal.

#include "features/bible/presentation/widgets/verse_sheet/hymn_lookup_card.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_creeds_tab.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_hymns_tab.h"
#include "models/hymns/hymn_row.h"
#include "services/assets/asset_source.h"

#include "offline_confession_library.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "verse_sources_fixture.h"

#include <QFile>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Saves one picture of the same tab for each width, with the width added to the name, as in
// "verse-creeds-romans-8-28-420".
void grabSourcesTab(QWidget *tab, const QString &name)
{
    for (const int width : {420, 900}) {
        TestSupport::PalettePage page;
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(16, 0, 16, 0);
        tab->setParent(&page);
        layout->addWidget(tab);
        page.resize(width, 760);
        page.show();
        TestSupport::pumpEvents();
        TestSupport::saveGrab(page.grab().toImage(), QStringLiteral("%1-%2").arg(name).arg(width));
        // The caller owns the tab on its stack. It has to leave the page before the page is
        // destroyed at the end of the round, or the page would delete it as a child.
        tab->setParent(nullptr);
    }
}

} // namespace

TEST(VerseSourcesGrabs, CreedsOnRomans828)
{
    TestSupport::loadReadingFonts();
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(QStringLiteral("assets/confessions/westminster_confession.json"))) {
        GTEST_SKIP() << "the confessions were not generated";
    }
    OfflineConfessionLibrary offline(assets);
    // The future is shared because two readers need it: the test waits on it here and the tab
    // receives it as an input.
    const SharedFuture<QList<ConfessionDocumentMatch>> matches
        = share(offline.library.findDocumentsForVerse(QStringLiteral("romans"), 8, 28));
    // Waiting before the tab is built means a single pump of events is enough for it to reach its
    // matches state.
    ASSERT_TRUE(TestSupport::waitUntilReady(matches, std::chrono::seconds(20)));
    StackRouter router;
    VerseCreedsTab tab(VerseCreedsTabInputs{QStringLiteral("romans"), 8, 28, matches, false, [] {}, &router, nullptr});
    TestSupport::pumpEvents();
    ASSERT_EQ(tab.state(), VerseCreedsTab::State::matches);
    EXPECT_FALSE(tab.chips().isEmpty());
    // Only the end of the line is compared, so text in front of the document's title does not
    // matter.
    EXPECT_TRUE(tab.documentLines().first().endsWith(QStringLiteral("Westminster Confession of Faith")))
        << tab.documentLines().first().toStdString();
    for (ConfessionSectionChip *chip : tab.chips()) {
        EXPECT_FALSE(chip->citations().isEmpty()) << chip->label().toStdString();
    }
    grabSourcesTab(&tab, QStringLiteral("verse-creeds-romans-8-28"));
}

TEST(VerseSourcesGrabs, HymnsOnRomans814)
{
    TestSupport::loadReadingFonts();
    QFile file(TestSupport::generatedAssetRoot() + QStringLiteral("/packs/hymnals/openhymnal/index.compact.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the Open Hymnal was not generated";
    }
    VerseSourcesFixture::Rig rig;
    // Offline, with the online promises never answered, the cards can come only from the library
    // held below.
    rig.setOnline(false);
    // Has to come before rig.deps(), which would otherwise create a study store without hymns.
    rig.holdHymns(HymnLibrary::fromRows(hymnRowsOfHymnalFile(parseJsonObject(file.readAll()))));
    // Declared after the rig and so destroyed before it, while the stores it points to are still
    // alive.
    VerseHymnsTab tab(VerseHymnsTabInputs{QStringLiteral("romans"), 8, 14, false, [] {}, rig.deps()});
    ASSERT_FALSE(tab.lookupCards().isEmpty());
    for (HymnLookupCard *card : tab.lookupCards()) {
        EXPECT_TRUE(card->appearancePills().first().startsWith(QStringLiteral("openhymnal"))) << card->model().hymn.title.toStdString();
        // A card may cover a range wider than verse 14, so only the chapter is checked.
        EXPECT_TRUE(card->rangeText().startsWith(QStringLiteral("Romans 8"))) << card->rangeText().toStdString();
    }
    grabSourcesTab(&tab, QStringLiteral("verse-hymns-romans-8-14"));
}
