// The rows' layout, the installed commentaries with and without the commentator directory,
// and the lexicon packs by what the asset-pack store reports.

#include "features/library/presentation/widgets/library_installed_sections.h"

#include "features/library/presentation/widgets/library_installed_kit.h"
#include "services/bible/reference_format.h"
#include "services/commentary/commentator_directory_provider.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/snack_host.h"

#include "fake_asset_pack_store.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Puts the installed-library sections on a page with a real router, feeds them made-up entries or
// a fake pack store, and reads back the rows that would be visible. The rig marks its navigator as
// the router's root, so opening a row shows up as a changed location. Data reaches a section at
// construction and later through a provider or a store notification. After such a change the tests
// pump events and fetch the rows again, because the earlier pointers may belong to replaced rows.
struct InstalledSectionsRig
{
    explicit InstalledSectionsRig(QSize size = QSize(900, 900))
        : root(size)
    {
        markRouterRoot(&root.navigator, &router);
        layout = new QVBoxLayout(root.page);
    }

    QList<LibraryInstalledRow *> rows(QWidget *section) const
    {
        QList<LibraryInstalledRow *> shown;
        for (LibraryInstalledRow *row : section->findChildren<LibraryInstalledRow *>()) {
            // Asks whether the row would show if the section did, so it works for a section that
            // is not on screen and still leaves out rows hidden on purpose.
            if (row->isVisibleTo(section)) {
                shown.append(row);
            }
        }
        return shown;
    }

    // The muted line of `section`, or empty.
    static QString emptyLine(QWidget *section)
    {
        for (QLabel *label : section->findChildren<QLabel *>(QStringLiteral("LibraryInstalledEmpty"))) {
            if (label->isVisibleTo(section)) {
                return label->text();
            }
        }
        return QString();
    }

    NavigatorWindow root;
    StackRouter router{QStringLiteral("/library")};
    QVBoxLayout *layout;
};

CommentaryManifestEntry installedCommentary(const QString &id, const QString &author, bool bundled)
{
    CommentaryManifestEntry entry;
    entry.id = id;
    entry.author = author;
    entry.category = QStringLiteral("Western Theology");
    entry.isBundled = bundled;
    // The path is invented and nothing exists there, so the rows have to be built from the entry's
    // fields alone.
    entry.dataPath = QStringLiteral("/x/") + id;
    return entry;
}

// The name is fixed and only the id varies, as the id is what ties a commentary to a person in the
// directory.
std::shared_ptr<const CommentatorDirectory> directoryOf(const QString &id)
{
    Commentator person;
    person.id = id;
    person.name = QStringLiteral("Matthew Henry");
    return std::make_shared<const CommentatorDirectory>(QList<Commentator>{person});
}

} // namespace

TEST(LibraryInstalledSectionsUiTest, RowsFormAGridOnTheDesktopAndAColumnElsewhere)
{
    // 1400 px counts as a desktop window and gets the grid, while 900 px does not and leaves the
    // loop early.
    for (const int width : {1400, 900}) {
        InstalledSectionsRig rig(QSize(width, 900));
        auto *holder = new QWidget(rig.root.page);
        rig.layout->addWidget(holder);
        QList<QWidget *> rows;
        for (int i = 0; i < 5; ++i) {
            rows.append(new LibraryInstalledRow({QStringLiteral("translate"), QStringLiteral("Row %1").arg(i)}));
        }
        QWidget *laid = installedRowsLayout(holder, rows);
        auto *grid = qobject_cast<InstalledRowsGrid *>(laid);
        EXPECT_EQ(grid != nullptr, width == 1400) << width;
        if (!grid) {
            continue;
        }
        // Moved out of the holder and placed by hand, so that no layout changes the width of 1000
        // that the numbers below depend on.
        grid->setParent(rig.root.page);
        grid->setGeometry(0, 0, 1000, grid->heightForWidth(1000));
        grid->show();
        TestSupport::pumpEvents();
        // Three cells of at most 480 fill 1000 px: two would be wider.
        EXPECT_EQ(InstalledRowsGrid::columnsFor(1000), 3);
        const QRect first = rows.at(0)->geometry();
        const QRect second = rows.at(1)->geometry();
        // With three columns the row at index 3 is the first one of the second line, right below
        // the row at index 0.
        const QRect fourth = rows.at(3)->geometry();
        // Three columns with two gaps of 12 leave (1000 - 24) / 3, about 325 px each. Two columns
        // would be (1000 - 12) / 2 = 494 px, over the limit of 480.
        EXPECT_LE(first.width(), 480);
        EXPECT_EQ(first.height(), 140);
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1. The same holds
        // for bottom() in the next check.
        EXPECT_EQ(second.left() - first.right() - 1, 12);
        EXPECT_EQ(fourth.top() - first.bottom() - 1, 12);
        // Five rows in three columns need two lines, so the height is 2 * 140 + 12 = 292.
        EXPECT_EQ(grid->heightForWidth(1000), 140 * 2 + 12);
    }
}

TEST(LibraryInstalledSectionsUiTest, CommentaryRowsByOriginAndDirectory)
{
    InstalledSectionsRig rig;
    CommentatorDirectoryProvider directory;
    QStringList removed;
    auto *section = new LibraryInstalledCommentariesSection(
        {installedCommentary(QStringLiteral("mhenry"), QStringLiteral("Matthew Henry"), true),
            installedCommentary(QStringLiteral("jfb"), QStringLiteral("Jamieson, Fausset & Brown"), false)},
        {}, [&removed](const QString &id) { removed << id; }, &directory, rig.root.page);
    rig.layout->addWidget(section);

    QList<LibraryInstalledRow *> rows = rig.rows(section);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->spec().detail, QStringLiteral("Bundled resource"));
    EXPECT_EQ(rows.at(0)->removeButton(), nullptr);
    EXPECT_EQ(rows.at(1)->spec().detail, QStringLiteral("Downloaded to this device"));
    ASSERT_NE(rows.at(1)->removeButton(), nullptr);
    EXPECT_EQ(rows.at(1)->removeButton()->toolTip(), QStringLiteral("Remove from device"));
    // Before the directory: every row opens the catalogue, none shows "Open".
    for (LibraryInstalledRow *row : rows) {
        EXPECT_EQ(row->openButton(), nullptr);
        // Without an Open button the row's own callback is called directly, as a tap on the row
        // would do.
        row->spec().onOpen();
        EXPECT_EQ(rig.router.location(), QStringLiteral("/commentaries/catalog"));
        // Goes back, so that the next row has to navigate by itself and cannot pass on the
        // location left by this one.
        rig.router.pop();
    }

    // The directory knows only "mhenry", so after this just that row gains an Open button and the
    // other stays as it was.
    directory.setValue(directoryOf(QStringLiteral("mhenry")));
    TestSupport::pumpEvents();
    rows = rig.rows(section);
    ASSERT_EQ(rows.size(), 2);
    ASSERT_NE(rows.at(0)->openButton(), nullptr);
    rows.at(0)->openButton()->click();
    EXPECT_EQ(rig.router.location(), QStringLiteral("/theologian/mhenry"));
    EXPECT_EQ(rows.at(1)->openButton(), nullptr);

    auto *empty = new LibraryInstalledCommentariesSection({}, {}, {}, &directory, rig.root.page);
    EXPECT_EQ(InstalledSectionsRig::emptyLine(empty), QStringLiteral("No commentary libraries installed yet."));
}

TEST(LibraryInstalledSectionsUiTest, LexiconPacksByWhatTheStoreReports)
{
    InstalledSectionsRig rig;
    FakeAssetPackStore packs;
    auto *section = new LibraryLexiconSection(&packs, rig.root.page);
    rig.layout->addWidget(section);
    EXPECT_EQ(InstalledSectionsRig::emptyLine(section), QStringLiteral("Checking this device\u2026"));

    // Changing the fake's fields tells nobody. The section reads them again only after notify().
    packs.isLoaded = true;
    packs.notify();
    TestSupport::pumpEvents();
    EXPECT_EQ(InstalledSectionsRig::emptyLine(section), LibraryLexiconSection::kNothingInstalled);

    packs.bundled = {QStringLiteral("tagged-corpus"), QStringLiteral("lexicon-indexes")};
    // The two lists name four different packs but only three rows are expected, because "plates"
    // is not one that the lexicon section lists.
    packs.ready = {QStringLiteral("tagged-corpus"), QStringLiteral("lexicon-definitions"), QStringLiteral("plates")};
    packs.notify();
    TestSupport::pumpEvents();
    const QList<LibraryInstalledRow *> rows = rig.rows(section);
    ASSERT_EQ(rows.size(), 3);
    // Built in and downloaded: still removable.
    EXPECT_EQ(rows.at(0)->spec().detail, QStringLiteral("Built into this version of the app"));
    EXPECT_NE(rows.at(0)->removeButton(), nullptr);
    // Built in only: no remove button.
    EXPECT_EQ(rows.at(1)->spec().detail, QStringLiteral("Built into this version of the app"));
    EXPECT_EQ(rows.at(1)->removeButton(), nullptr);
    // This pack is not built in, so its detail gives the approximate download size from the pack's
    // own record.
    EXPECT_EQ(rows.at(2)->spec().detail,
        QStringLiteral("Downloaded \u00B7 ") + formatDownloadSize(packById(QStringLiteral("lexicon-definitions"))->approxBytes));
    EXPECT_NE(rows.at(2)->removeButton(), nullptr);
    rows.at(2)->spec().onOpen();
    EXPECT_EQ(rig.router.location(), QStringLiteral("/library/lexicon"));
}

TEST(LibraryInstalledSectionsUiTest, AFailedPackRemovalClearsItsMarkAndSaysWhy)
{
    InstalledSectionsRig rig;
    FakeAssetPackStore packs;
    packs.isLoaded = true;
    packs.ready = {QStringLiteral("lexicon-definitions")};
    packs.removalFailure = QStringLiteral("Permission denied");
    auto *section = new LibraryLexiconSection(&packs, rig.root.page);
    rig.layout->addWidget(section);
    // Calls the removal step directly and runs it to its end. The store is told to fail, so what
    // follows is the clean-up after an error.
    TestSupport::runTask(section->_remove(*packById(QStringLiteral("lexicon-definitions"))));
    EXPECT_EQ(packs.removalsAsked, QStringList{QStringLiteral("lexicon-definitions")});
    EXPECT_TRUE(section->removing().isEmpty());
    TestSupport::pumpEvents();
    EXPECT_EQ(SnackHost::of(rig.root.page).currentText(), QStringLiteral("Remove failed: Permission denied"));
    // The pack is still installed, so its row has to be there again without the spinner.
    EXPECT_EQ(rig.rows(section).first()->busyRing(), nullptr);
}
