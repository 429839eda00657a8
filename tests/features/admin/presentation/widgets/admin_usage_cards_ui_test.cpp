/*
 * Checks the dashboard's usage cards by building them from one hand-written metrics reply and
 * reading back their child widgets. The first test goes through the whole metrics section at two
 * widths to see which column each card lands in. The others construct single cards or dots
 * directly, so no layout or backend takes part. The expected texts, row counts and fractions
 * depend on the figures in that shared reply, so a change to it has to be carried into the
 * assertions.
 */
#include "features/admin/presentation/widgets/admin_bible_card.h"
#include "features/admin/presentation/widgets/admin_features_card.h"
#include "features/admin/presentation/widgets/admin_insights_card.h"
#include "features/admin/presentation/widgets/admin_metrics_section.h"
#include "features/admin/presentation/widgets/admin_quizzes_card.h"
#include "features/admin/presentation/widgets/admin_themes_card.h"

#include "constants/bible_theme_palettes.h"
#include "shared/widgets/elided_text_label.h"
#include "theme/color_conversion.h"

#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A metrics record with the request kinds, the five usage records and the heaviest users.
AdminMetrics usageCardsMetrics()
{
    // The parse result is dereferenced without a check, so the literal must stay a reply that
    // fromJson accepts. One theme name carries markup on purpose, for the plain-text check further
    // down.
    return *AdminMetrics::fromJson(parseJson(QByteArray(R"({
        "kinds":[{"kind":"chat","requests":4}],
        "features":{"people":3,"screenCount":2,"days":1,"screens":[{"screen":"bible","people":3,"opens":8},
            {"screen":"topic_quiz","people":1,"opens":2},{"screen":"topic_quiz_tap","people":2,"opens":2}]},
        "bible":{"people":2,"opens":5,"actions":[{"action":"copy","taps":3,"people":1}]},
        "insights":{"people":1,"opens":1,"sections":[{"section":"terms","people":1,"views":2}]},
        "themes":{"devices":3,"chosen":1,"inUse":[{"theme":"aurora","devices":2},{"theme":"<b>neon</b>","devices":1}]},
        "topUsers":[{"ref":"ab12","requests":4}]})")));
}

// Finds labels at every depth, because findChildren searches recursively, and includes hidden
// ones.
QStringList usageCardTexts(const QWidget &card)
{
    QStringList texts;
    for (const QLabel *label : card.findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    return texts;
}

TEST(AdminUsageCardsView, TheFiveCardsTakeTheirTurnsInTheColumnsAfterTheCardsBeforeThem)
{
    // Seven cards alternate between the columns when there are two: places 0, 2, 4 and 6 go left,
    // places 1, 3 and 5 go right. Features, at place 1, is therefore right[0] in the wide window
    // and left[1] in the narrow one, where the left column holds everything.
    const AdminMetrics metrics = usageCardsMetrics();
    for (const int width : {1400, 700}) {
        QWidget window;
        window.resize(width, 900);
        auto *section = new AdminMetricsSection(metrics, 168, {}, &window);
        window.show();
        const QList<QWidget *> left = section->columns()->leftColumn();
        const QList<QWidget *> right = section->columns()->rightColumn();
        if (width > 1180) {
            ASSERT_EQ(left.size(), 4);
            ASSERT_EQ(right.size(), 3);
            EXPECT_TRUE(qobject_cast<AdminKindsCard *>(left[0]));
            EXPECT_TRUE(qobject_cast<AdminQuizzesCard *>(left[1]));
            EXPECT_TRUE(qobject_cast<AdminInsightsCard *>(left[2]));
            EXPECT_TRUE(qobject_cast<AdminTopUsersCard *>(left[3]));
            EXPECT_TRUE(qobject_cast<AdminFeaturesCard *>(right[0]));
            EXPECT_TRUE(qobject_cast<AdminBibleCard *>(right[1]));
            EXPECT_TRUE(qobject_cast<AdminThemesCard *>(right[2]));
        } else {
            ASSERT_EQ(left.size(), 7);
            EXPECT_TRUE(right.isEmpty());
            EXPECT_TRUE(qobject_cast<AdminFeaturesCard *>(left[1]));
            EXPECT_TRUE(qobject_cast<AdminThemesCard *>(left[5]));
        }
        // Every card is labelled with the window the snapshot reports.
        const auto *features = section->findChild<AdminFeaturesCard *>();
        ASSERT_TRUE(features);
        // The section was given 168 hours, and 168 / 24 = 7 gives the "7d" label.
        EXPECT_TRUE(usageCardTexts(*features).contains("7d"));
    }
}

TEST(AdminUsageCardsView, ACardShowsItsSummaryRowsMoreLineAndFootnoteAsPlainText)
{
    const AdminMetrics metrics = usageCardsMetrics();
    AdminFeaturesCard features(*metrics.features, "24h");
    // The summary says 1 screen although the reply's screenCount is 2, and the three screen
    // entries give only two rows. The second row is topic_quiz with 1 person against 3, hence a
    // bar of 1/3; the topic_quiz_tap entry, with 2 people, would have given 2/3.
    EXPECT_EQ(features.summary()->text(), QStringLiteral("3 people · 1 screens · 1 days with activity"));
    ASSERT_EQ(features.rows().size(), 2);
    EXPECT_DOUBLE_EQ(features.rows()[1]->bar()->fraction(), 1.0 / 3.0);
    ASSERT_TRUE(features.footnote());

    AdminQuizzesCard quizzes(*metrics.features, "24h");
    // Nine rows come out of a record with three screen entries, so this card's rows are not one
    // per entry in the reply.
    EXPECT_EQ(quizzes.rows().size(), 9);
    EXPECT_TRUE(usageCardTexts(quizzes).contains("TOPICS"));

    // A card built for an empty record shows its empty line and no footnote.
    AdminBibleCard bible(BibleUsage{}, "24h");
    EXPECT_TRUE(bible.rows().isEmpty());
    EXPECT_FALSE(bible.footnote());

    // Reply text never becomes markup.
    AdminThemesCard themes(*metrics.themes, "24h");
    for (const QLabel *label : themes.findChildren<QLabel *>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    QStringList labels;
    // Elided labels are collected by their own type, and the theme name has to come back with its
    // tags intact as literal characters.
    for (const ElidedTextLabel *label : themes.findChildren<ElidedTextLabel *>()) {
        labels.append(label->text());
    }
    EXPECT_TRUE(labels.contains("<b>neon</b>"));
}

TEST(AdminUsageCardsView, AThemeDotFollowsEveryMatchedLabelPaintedFromItsPalette)
{
    const AdminMetrics metrics = usageCardsMetrics();
    AdminThemesCard card(*metrics.themes, "24h");
    const QList<AdminThemeDot *> dots = card.findChildren<AdminThemeDot *>();
    // Two themes are in use, but only "aurora" has a palette, so the unmatched name gets a row
    // without a dot.
    ASSERT_EQ(dots.size(), 1);
    EXPECT_EQ(dots[0]->palette(), themeForKey("aurora"));

    // Renders a dot off screen. The image is filled first because a new QImage has uninitialised
    // pixels, which would make the colour comparisons meaningless.
    const auto paintedDot = [](const BibleThemePalette *palette) {
        AdminThemeDot dot(palette);
        QImage image(dot.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        dot.render(&image);
        return image;
    };
    // Without a palette the dot asks for no room.
    EXPECT_TRUE(AdminThemeDot(nullptr).sizeHint().isEmpty());
    const QImage flat = paintedDot(themeForKey("sepia"));
    EXPECT_EQ(flat.pixelColor(flat.width() / 2, flat.height() / 2), toQColor(themeForKey("sepia")->background));
    const QImage gradient = paintedDot(themeForKey("aurora"));
    // The two samples mirror each other, 3 pixels in from opposite corners (width - 4 is 3 before
    // the last column). A flat fill would make them equal.
    EXPECT_NE(gradient.pixelColor(3, 3), gradient.pixelColor(gradient.width() - 4, gradient.height() - 4));
}

} // namespace
