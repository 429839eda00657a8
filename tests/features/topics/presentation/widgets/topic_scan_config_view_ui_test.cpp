// The scan sheet's configuration face: what its cards, chips and start button read as the
// scope and the catalogue figures arrive, what each switch, chip and the book picker hand
// back, and grabs at a phone width and at 760 px.

#include "features/topics/presentation/widgets/topic_scan_config_view.h"

#include "features/topics/presentation/widgets/topic_scan_book_picker.h"
#include "features/topics/presentation/widgets/topic_scan_sheet_button.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/settings_switch_row.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// A view wired as the sheet wires it: every new scope is stored and handed back.
struct ConfigHarness
{
    explicit ConfigHarness(const QString &name = QString(), bool scanInPlace = false)
        : view(name, QString(), scanInPlace,
            {.scopeChanged =
                    [this](TopicScanScope next) {
                        scopes.append(next);
                        view.setScope(next);
                    },
                .start = [this] { ++starts; },
                .close = [this] { ++closes; },
                .chooseBooks =
                    [this](QStringList books, std::function<void(std::optional<QStringList>)> done) {
                        pickerOpenedWith = books;
                        done(pickerAnswer);
                    }})
    {
        view.resize(420, 900);
        view.show();
        TestSupport::pumpFrame();
    }

    QStringList chipLabels(TopicScanCorpusCard *card) const
    {
        QStringList labels;
        if (card->chips()) {
            for (TopicScanBookChip *chip : card->chips()->chips()) {
                labels.append(chip->text() + (chip->isSelected() ? QStringLiteral(" [on]") : QString()));
            }
        }
        return labels;
    }

    QList<TopicScanScope> scopes;
    int starts = 0;
    int closes = 0;
    QStringList pickerOpenedWith;
    std::optional<QStringList> pickerAnswer;
    TopicScanConfigView view;
};

TopicScanCatalogInfo seededInfo()
{
    TopicScanCatalogInfo info;
    info.letterCounts = {{"Reformed", 120}, {"Lutheran", 300}, {"", 5}};
    info.hymnCounts = {{"", 305}};
    return info;
}

} // namespace

TEST(TopicScanConfigView, StartsOnTheWholeScopeAndWaitsForANameAndTheCatalogue)
{
    ConfigHarness harness;
    TopicScanConfigView &view = harness.view;
    EXPECT_EQ(view.modeText(), "Builds a NEW topic from the matches — the original and its curated mappings are never modified.");
    EXPECT_EQ(view.bibleCard()->subtitle(), "Whole Bible");
    EXPECT_TRUE(view.bibleCard()->trailing());
    EXPECT_EQ(view.lettersCard()->subtitle(), "Loading catalog…");
    EXPECT_EQ(view.hymnsCard()->subtitle(), "Loading catalog…");
    EXPECT_FALSE(view.lettersCard()->chips());
    EXPECT_FALSE(view.footer()->button()->isEnabled());
    EXPECT_FALSE(view.footer()->ring()->options().animate);

    view.setCatalogInfo(seededInfo());
    // The catalogue is there but the name is still empty, then only blanks.
    EXPECT_FALSE(view.footer()->button()->isEnabled());
    view.nameField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(view.footer()->button()->isEnabled());
    view.nameField()->setText(QStringLiteral("Grace"));
    EXPECT_TRUE(view.footer()->button()->isEnabled());
    EXPECT_TRUE(view.footer()->ring()->options().animate);
    EXPECT_EQ(view.lettersCard()->subtitle(), "425 in scope");
    // Named traditions only, the largest first; the unnamed hymns give no chip at all.
    EXPECT_EQ(harness.chipLabels(view.lettersCard()), QStringList({"Lutheran · 300", "Reformed · 120"}));
    EXPECT_EQ(view.hymnsCard()->subtitle(), "305 in scope");
    EXPECT_TRUE(harness.chipLabels(view.hymnsCard()).isEmpty());
    EXPECT_FALSE(view.hymnsCard()->chips()->isVisibleTo(&view));

    TestSupport::tapCentre(view.footer()->button());
    TestSupport::tapCentre(view.closeButton());
    EXPECT_EQ(harness.starts, 1);
    EXPECT_EQ(harness.closes, 1);
}

TEST(TopicScanConfigView, HandsBackEachChangeOfScope)
{
    ConfigHarness harness(QStringLiteral("Grace"), true);
    TopicScanConfigView &view = harness.view;
    EXPECT_EQ(view.modeText(), "Saves the matches to this topic (replacing any earlier scan).");
    view.setCatalogInfo(seededInfo());

    // A chip narrows the letters to its tradition; taking the last one off means all again.
    TestSupport::tapCentre(view.lettersCard()->chips()->chips().at(1));
    ASSERT_EQ(harness.scopes.size(), 1);
    EXPECT_EQ(harness.scopes.last().letterTraditions(), QStringList({"Reformed"}));
    EXPECT_EQ(view.lettersCard()->subtitle(), "120 in scope");
    EXPECT_EQ(harness.chipLabels(view.lettersCard()), QStringList({"Lutheran · 300", "Reformed · 120 [on]"}));
    TestSupport::tapCentre(view.lettersCard()->chips()->chips().at(1));
    EXPECT_TRUE(harness.scopes.last().letterTraditions().isEmpty());
    EXPECT_EQ(view.lettersCard()->subtitle(), "425 in scope");

    // The Bible's switch: off leaves no book and no picker button, on chooses every book.
    TestSupport::tapCentre(view.bibleCard()->toggle());
    EXPECT_TRUE(harness.scopes.last().bibleBookIds().isEmpty());
    EXPECT_EQ(view.bibleCard()->subtitle(), "Off");
    EXPECT_FALSE(view.bibleCard()->trailing());
    TestSupport::tapCentre(view.bibleCard()->toggle());
    EXPECT_EQ(harness.scopes.last().bibleBookIds(), TopicScanScope::allBookIds());

    // The picker opens on the current books; its answer replaces them, a dismissal does not.
    harness.pickerAnswer = QStringList({"genesis", "exodus", "leviticus", "numbers", "deuteronomy"});
    TestSupport::tapCentre(view.bibleCard()->trailing());
    EXPECT_EQ(harness.pickerOpenedWith, TopicScanScope::allBookIds());
    EXPECT_EQ(view.bibleCard()->subtitle(), "5 of 66 books");
    const qsizetype before = harness.scopes.size();
    harness.pickerAnswer.reset();
    TestSupport::tapCentre(view.bibleCard()->trailing());
    EXPECT_EQ(harness.scopes.size(), before);
    EXPECT_EQ(view.bibleCard()->subtitle(), "5 of 66 books");

    // With all three off there is nothing to scan.
    TestSupport::tapCentre(view.lettersCard()->toggle());
    TestSupport::tapCentre(view.hymnsCard()->toggle());
    EXPECT_EQ(view.hymnsCard()->subtitle(), "Off");
    EXPECT_TRUE(view.footer()->button()->isEnabled());
    harness.pickerAnswer = QStringList();
    TestSupport::tapCentre(view.bibleCard()->trailing());
    EXPECT_EQ(view.bibleCard()->subtitle(), "Off");
    EXPECT_FALSE(view.footer()->button()->isEnabled());
}

TEST(TopicScanConfigView, GrabsOnTheLocalCatalogues)
{
    // The local run: no letters corpus, the hymn catalogue without hymnal traditions.
    TopicScanCatalogInfo local;
    local.hymnCounts = {{"", 305}};
    for (const int width : {380, 760}) {
        ConfigHarness harness(QStringLiteral("Grace"));
        harness.view.setCatalogInfo(local);
        harness.view.resize(width, 900);
        TestSupport::pumpFrame();
        EXPECT_EQ(harness.view.lettersCard()->subtitle(), "Catalog unavailable — nothing will be scanned");
        EXPECT_TRUE(harness.view.footer()->button()->isEnabled());
        TestSupport::saveGrab(harness.view.grab().toImage(), QStringLiteral("topic-scan-config-%1").arg(width));
    }
    ConfigHarness chips(QStringLiteral("Grace"));
    chips.view.setCatalogInfo(seededInfo());
    chips.view.resize(380, 900);
    TestSupport::pumpFrame();
    TestSupport::saveGrab(chips.view.grab().toImage(), QStringLiteral("topic-scan-config-chips-380"));
}
