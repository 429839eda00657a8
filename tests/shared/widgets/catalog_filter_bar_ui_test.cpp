/*
 * Drives the catalogue's search and filter bar, and the note about a recently updated catalogue.
 * The bar reports a search text or a picked label through callbacks; the rig stores the pick and
 * hands the whole set of chips back with setChips, and the tests then read both the stored
 * selection and the chips shown. The search field has to live through these rebuilds. The note
 * stands apart from this and depends only on a patch time, a count and a clock.
 */
#include "features/commentaries/presentation/widgets/catalog_updated_note.h"
#include "shared/widgets/catalog_filter_bar.h"

#include "shared/widgets/settings_switch_row.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Marks a selected chip with a star, so one list comparison checks texts, order and selection
// together.
QStringList catalogChipTexts(const QList<CatalogFilterChip *> &chips)
{
    QStringList texts;
    for (const CatalogFilterChip *chip : chips) {
        texts.append(chip->text() + (chip->isSelected() ? QStringLiteral("*") : QString()));
    }
    return texts;
}

// A filter bar whose picks are applied back to it, as the screen's rebuild does.
struct CatalogBarRig
{
    CatalogBarRig()
        : bar([this](const QString &text) { searches.append(text); },
              [this](std::optional<QString> label) {
                  chips.selectedCategory = label;
                  // This runs inside the bar's own callback, so the bar has to bear new chips
                  // while it is still handling the tap on an old one.
                  bar.setChips(chips);
              },
              [this](std::optional<QString> label) {
                  chips.selectedPeriod = label;
                  bar.setChips(chips);
              })
    {
        chips.categoryLabels = {QStringLiteral("Puritans"), QStringLiteral("Western Theology")};
        chips.periodLabels = {QStringLiteral("18th century"), QStringLiteral("19th century"), QStringLiteral("20th century")};
        bar.setChips(chips);
        bar.resize(420, 120);
        bar.show();
        TestSupport::pumpEvents();
    }

    // A tap leads to setChips, so callers look the chip up in the bar again for each tap instead
    // of keeping a pointer to it.
    void tap(CatalogFilterChip *chip)
    {
        TestSupport::tapCentre(chip);
        TestSupport::pumpEvents();
    }

    QStringList searches;
    CatalogFilterBar::Chips chips;
    // Declared last, because its callbacks use the two members above: they exist before the bar
    // and outlive it.
    CatalogFilterBar bar;
};

} // namespace

TEST(CatalogFilterBarUiTest, ChipsSelectAndClearTheirOwnGroup)
{
    CatalogBarRig rig;
    ASSERT_TRUE(rig.bar.showsChipRow());
    EXPECT_EQ(catalogChipTexts(rig.bar.categoryChips()), (QStringList{QStringLiteral("Puritans"), QStringLiteral("Western Theology")}));
    rig.tap(rig.bar.periodChips().at(1));
    EXPECT_EQ(rig.chips.selectedPeriod, QStringLiteral("19th century"));
    EXPECT_EQ(catalogChipTexts(rig.bar.periodChips()),
        (QStringList{QStringLiteral("18th century"), QStringLiteral("19th century*"), QStringLiteral("20th century")}));
    // The other group is independent.
    rig.tap(rig.bar.categoryChips().at(0));
    EXPECT_EQ(rig.chips.selectedCategory, QStringLiteral("Puritans"));
    EXPECT_EQ(rig.chips.selectedPeriod, QStringLiteral("19th century"));
    EXPECT_EQ(rig.bar.periodChips().size(), 3);
    // The selected chip again clears its group only.
    rig.tap(rig.bar.periodChips().at(1));
    // A tap on the selected chip reports no label, and the rig stores that as no selection.
    EXPECT_EQ(rig.chips.selectedPeriod, std::nullopt);
    EXPECT_EQ(rig.chips.selectedCategory, QStringLiteral("Puritans"));
    for (CatalogFilterChip *chip : rig.bar.categoryChips() + rig.bar.periodChips()) {
        EXPECT_TRUE(chip->isVisible()) << chip->text().toStdString();
    }
    TestSupport::saveGrab(TestSupport::renderWidget(&rig.bar), QStringLiteral("catalog-filter-bar-puritans"));
}

TEST(CatalogFilterBarUiTest, TheChipRowNeedsTwoCategoriesOrAPeriod)
{
    CatalogBarRig rig;
    // The values are the category labels, the selected category, the period labels and the
    // selected period. One category with no period gives nothing to choose between, so the row is
    // hidden; adding a single period brings it back.
    rig.bar.setChips({{QStringLiteral("Puritans")}, std::nullopt, {}, std::nullopt});
    EXPECT_FALSE(rig.bar.showsChipRow());
    rig.bar.setChips({{QStringLiteral("Puritans")}, std::nullopt, {QStringLiteral("18th century")}, std::nullopt});
    EXPECT_TRUE(rig.bar.showsChipRow());
    EXPECT_EQ(rig.bar.categoryChips().size(), 1);
    rig.bar.setChips({});
    EXPECT_FALSE(rig.bar.showsChipRow());
}

TEST(CatalogFilterBarUiTest, TheFieldReportsEveryEditAndTheClearAndOutlivesTheChips)
{
    CatalogBarRig rig;
    QLineEdit *field = rig.bar.searchField();
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Search by author, category, or period..."));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Sp"));
    // Each keystroke is reported at once with the whole text so far, so two keys make two
    // searches.
    EXPECT_EQ(rig.searches, (QStringList{QStringLiteral("S"), QStringLiteral("Sp")}));
    // A rebuild of the chips keeps the field, its text and its focus.
    rig.tap(rig.bar.categoryChips().at(1));
    // The same pointer as before the tap: the field was kept, not replaced by one with the same
    // text.
    EXPECT_EQ(rig.bar.searchField(), field);
    EXPECT_EQ(field->text(), QStringLiteral("Sp"));
    ASSERT_TRUE(rig.bar.clearButton()->isShown());
    rig.bar.clearButton()->button()->click();
    TestSupport::pumpEvents();
    EXPECT_EQ(field->text(), QString());
    // Clearing counts as an edit too and is reported as an empty search, which lets the screen
    // drop its filter.
    EXPECT_EQ(rig.searches.last(), QString());
}

TEST(CatalogUpdatedNoteUiTest, ShowsARecentPatchOnly)
{
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    // An hour and a half before the fake clock's time on the same day, hence "today"; a count of 1
    // takes the singular "correction".
    const qint64 today = QDateTime(QDate(2026, 3, 10), QTime(8, 0)).toMSecsSinceEpoch();
    CatalogUpdatedNote recent(today, 1, nullptr, &clock);
    EXPECT_EQ(recent.text(), QStringLiteral("Updated today \u00B7 1 correction"));
    EXPECT_GT(recent.sizeHint().height(), 4);
    recent.resize(recent.sizeHint());
    TestSupport::saveGrab(TestSupport::renderWidget(&recent), QStringLiteral("catalog-updated-note"));
    // From 2 March 9:00 to 10 March 9:30 is just over eight days, which is too old to show. The
    // note then has no text and asks for no height, so it leaves no gap.
    const qint64 eightDays = QDateTime(QDate(2026, 3, 2), QTime(9, 0)).toMSecsSinceEpoch();
    CatalogUpdatedNote old(eightDays, 1, nullptr, &clock);
    EXPECT_EQ(old.text(), std::nullopt);
    EXPECT_EQ(old.sizeHint().height(), 0);
}
