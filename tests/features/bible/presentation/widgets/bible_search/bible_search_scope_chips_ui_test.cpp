/*
 * Drives a real search controller over the generated KJV and checks the row of scope chips that
 * reflects it. The index is built once and handed to the controller through an environment that is
 * offline and knows no other translation. Each `submit` or chip click changes the controller, and
 * the row is then read back as plain values and compared as a whole. The pictures saved on the way
 * are for viewing and are not compared with anything.
 */
#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/application/bible_search/bible_search_index_cache.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_scope_chips.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bible_search_chip.h"
#include "theme/color_conversion.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The KJV generated for the build, indexed once for the whole program.
BibleSearchIndexPtr scopeChipsKjv()
{
    // Building the index is slow, so a function-local static does it on first use and keeps it.
    // The asset source and the text service are static as well, since the index is built from
    // pointers to them. A null result means the text was not generated, and the test skips on it.
    static const BibleSearchIndexPtr index = [] {
        static FileAssetSource assets({TestSupport::generatedAssetRoot()});
        if (!assets.exists(QStringLiteral("assets/bible/translations/kjv/index.json"))) {
            return BibleSearchIndexPtr();
        }
        static BibleJsonService texts(BibleJsonService::Deps{&assets});
        return TestSupport::runTask(buildTranslationSearchIndex(QStringLiteral("kjv"), BibleSearchIndexSources{&texts, &assets}));
    }();
    return index;
}

// Only the KJV, on the device; nothing online.
BibleSearchEnvironment scopeChipsEnvironment(BibleSearchIndexPtr kjv)
{
    BibleSearchEnvironment environment;
    environment.isOnline = [] { return false; };
    environment.isDownloaded = [](const QString &) { return false; };
    // The promise is settled before its future is returned, so a search need not wait for a load.
    // An id other than `kjv` gets a null index.
    environment.loadIndex = [kjv](const QString &id) {
        Promise<BibleSearchIndexPtr> done;
        done.setValue(id == QLatin1String("kjv") ? kjv : nullptr);
        return done.future();
    };
    environment.peekIndex = [kjv](const QString &id) { return id == QLatin1String("kjv") ? kjv : nullptr; };
    environment.parseReference = [](const QString &, const QString &) { return std::optional<BibleSearchReference>(); };
    environment.bookName = [](const QString &bookId, const QString &) { return bookId; };
    return environment;
}

// A plain copy of what a chip shows. The defaulted comparison lets a test compare label, count and
// selection of the whole row in one expectation, which also catches an extra or missing chip.
struct ScopeChipView
{
    QString label;
    std::optional<QString> count;
    bool selected;

    bool operator==(const ScopeChipView &) const = default;
};

QList<ScopeChipView> scopeChipViews(const BibleSearchScopeChips &row)
{
    QList<ScopeChipView> out;
    for (const BibleSearchChip *chip : row.chips()) {
        out.append({chip->label(), chip->count(), chip->selected()});
    }
    return out;
}

// Pending events are handled first so that the grab shows the latest state. The assertion is fatal
// only to this helper: it returns from here and the calling test goes on.
void saveScopeChipsShot(QWidget &host, const QString &name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/bible-search-scope-chips");
    QDir().mkpath(folder);
    TestSupport::pumpEvents();
    ASSERT_TRUE(host.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

} // namespace

TEST(BibleSearchScopeChipsUiTest, ShowsTheScopeCountsAndTheExactPhraseChip)
{
    const BibleSearchIndexPtr kjv = scopeChipsKjv();
    if (!kjv) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    BibleSearchController controller(scopeChipsEnvironment(kjv), QStringLiteral("kjv"));
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::background()));
    host.setPalette(palette);
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 12, 0, 12);
    auto *row = new BibleSearchScopeChips(&controller, &host);
    layout->addWidget(row);
    // The height fits the one row with its margins of 12 above and below.
    host.resize(420, 56);
    host.show();

    // Before a search: the three scopes without counts.
    EXPECT_EQ(scopeChipViews(*row),
        (QList<ScopeChipView>{{"All", std::nullopt, true}, {"OT", std::nullopt, false}, {"NT", std::nullopt, false}}));
    EXPECT_FALSE(BibleSearchScopeChips::shownFor(controller));

    controller.submit(QStringLiteral("grace"));
    // The status is read straight after `submit`, without pumping events, which works because the
    // index is at hand. The counts are dereferenced next, so anything but `ready` has to stop the
    // test.
    ASSERT_EQ(controller.status(), BibleSearchStatus::ready);
    const BibleSearchScopeCounts counts = *controller.scopeCounts();
    // Each hit lies in one testament, so the two parts must add up to the whole.
    EXPECT_EQ(counts.all, counts.oldTestament + counts.newTestament);
    EXPECT_GT(counts.newTestament, counts.oldTestament) << "grace is mostly a New Testament word";
    EXPECT_EQ(scopeChipViews(*row),
        (QList<ScopeChipView>{{"All", QString::number(counts.all), true}, {"OT", QString::number(counts.oldTestament), false},
            {"NT", QString::number(counts.newTestament), false}}))
        << "one word: no exact phrase chip";
    EXPECT_TRUE(BibleSearchScopeChips::shownFor(controller));
    saveScopeChipsShot(host, QStringLiteral("kjv-grace"));

    // A tap on "NT" sets the scope.
    row->chips().at(2)->click();
    EXPECT_EQ(controller.scope(), BibleSearchScope::newTestament);
    EXPECT_TRUE(row->chips().at(2)->selected());
    EXPECT_EQ(controller.total(), counts.newTestament);
    // The scope is set back to All, so that the next query is not narrowed to the New Testament.
    row->chips().at(0)->click();

    controller.submit(QStringLiteral("the LORD said"));
    // The extra chip needs at least one verse holding the words side by side; with none, the row
    // would stay at three and `back()` would be the NT chip.
    ASSERT_GE(controller.phraseCount(), 1);
    ASSERT_EQ(row->chips().size(), 4);
    EXPECT_EQ(scopeChipViews(*row).back(), (ScopeChipView{"Exact phrase", QString::number(controller.phraseCount()), false}));
    saveScopeChipsShot(host, QStringLiteral("kjv-the-lord-said"));
    row->chips().back()->click();
    EXPECT_TRUE(controller.phraseOnly());
    EXPECT_TRUE(row->chips().back()->selected());
    // With the chip on, the total falls from the verses that hold the words to those that hold the
    // phrase, the same number the chip itself shows.
    EXPECT_EQ(controller.total(), controller.phraseCount());
    saveScopeChipsShot(host, QStringLiteral("kjv-the-lord-said-exact"));

    // Quoted, the query is a phrase search already.
    controller.submit(QStringLiteral("\"the LORD said\""));
    EXPECT_EQ(row->chips().size(), 3);
}
