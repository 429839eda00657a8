/*
 * Checks how a mark chip shortens its label and sizes itself, and how a row of such chips reports
 * the reader's choice. The row puts "New" before one chip for each mark, and a tap hands the
 * callback either that mark or an empty optional. The test stores the answer in an optional of an
 * optional, which keeps "nothing tapped yet" apart from "New was tapped".
 */
#include "features/bible/presentation/widgets/marks/mark_picker_controls.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The label stays empty unless it is given; the chip then shows the name of the mark's type, as
// "Underline" does below.
Markup scopeMark(const QString &id, const QString &color, MarkupType type, std::optional<QString> label = std::nullopt)
{
    Markup mark;
    mark.id = id;
    mark.color = color;
    mark.type = type;
    mark.label = std::move(label);
    mark.bookId = QStringLiteral("john");
    mark.chapter = 3;
    return mark;
}

} // namespace

TEST(MarkScopeChipTest, ALongLabelIsCutWithAnEllipsisAndTheChipStopsAtItsLimit)
{
    const QString longLabel = QStringLiteral("For God so loved the world that he gave his only begotten Son");
    MarkPickerChip chip(longLabel, false, {}, QColor(Qt::yellow));
    EXPECT_NE(chip.shownText(), longLabel);
    EXPECT_TRUE(chip.shownText().endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetricsF(chip.font()).horizontalAdvance(chip.shownText()), 160);
    // 120 of label, the 9 px dot and its 6 px, 11 px each side.
    EXPECT_LE(chip.width(), 120 + 9 + 6 + 22);
    // Together with the limit above, the width must lie over 142 and at most at 157, so the dot
    // and its gap have been added to a label that is nearly full.
    EXPECT_GT(chip.width(), 120 + 22);

    // No colour is passed here, so the chip has no dot, and a short label stays uncut.
    MarkPickerChip shortChip(QStringLiteral("gift"), true, {}, std::nullopt);
    EXPECT_EQ(shortChip.shownText(), QStringLiteral("gift"));
    EXPECT_LT(shortChip.width(), 120);
}

TEST(MarkScopeChipTest, TheScopeRowOffersNewFirstWhichChoosesNoMark)
{
    const QList<Markup> marks = {scopeMark("m1", "#FFD54F", MarkupType::highlight, QStringLiteral("God's love for the whole world")),
        scopeMark("m2", "#64B5F6", MarkupType::underline)};
    std::optional<std::optional<Markup>> chosen;
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, toQColor(AppColors::surface()));
    palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
    page.setPalette(palette);
    auto *column = new QVBoxLayout(&page);
    auto *verse = new QLabel(QStringLiteral("John 3:16  For God so loved the world, that he gave his only begotten Son, that whosoever "
                                            "believeth in him should not perish, but have everlasting life."));
    verse->setWordWrap(true);
    column->addWidget(verse);
    auto *row = new MarkScopeRow(marks, QStringLiteral("m1"), [&](const std::optional<Markup> &mark) { chosen = mark; });
    column->addWidget(row);
    page.resize(420, 120);
    page.show();

    const QList<MarkPickerChip *> chips = row->chips();
    // Two marks and "New" make three chips. The ASSERT stops the test before the indexing below
    // could run past the list.
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips[0]->text(), QStringLiteral("New"));
    EXPECT_FALSE(chips[0]->isSelected());
    EXPECT_TRUE(chips[1]->isSelected());
    EXPECT_EQ(chips[2]->text(), QStringLiteral("Underline"));
    TestSupport::saveGrab(TestSupport::renderWidget(&page, 2.0), "mark_scope_row_john_3_16");

    TestSupport::tapCentre(chips[2]);
    // The outer optional shows that the callback ran, the inner one that it named a mark.
    ASSERT_TRUE(chosen && *chosen);
    EXPECT_EQ((*chosen)->id, QStringLiteral("m2"));
    TestSupport::tapCentre(chips[0]);
    EXPECT_EQ(*chosen, std::nullopt) << "New chooses no mark";

    // Nothing edited: "New" is the chosen chip.
    MarkScopeRow fresh(marks, std::nullopt, {});
    EXPECT_TRUE(fresh.chips()[0]->isSelected());
    EXPECT_FALSE(fresh.chips()[1]->isSelected());
}
