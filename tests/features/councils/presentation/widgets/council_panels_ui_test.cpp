/*
 * Checks the panels of a council's dossier by the colours, labels and sizes they expose, mostly
 * without showing them. Councils come either from the index fixture, read through the real reader,
 * or from a blank record with just the fields a case needs. Expected colours are worked out from
 * the current palette at the time of the check, so the tests do not depend on particular colour
 * values. The last test lays the panels out on one page per theme and saves an image, and then
 * restores the palette that the others rely on.
 */
#include "constants/bible_theme_palettes.h"
#include "features/councils/application/council_index.h"
#include "features/councils/presentation/widgets/council_panels.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include "council_index_fixture.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

namespace {

QColor councilPanelsSlot(Color color)
{
    return toQColor(color);
}

// Scales the colour's own alpha instead of replacing it: an opaque colour at 0.45 ends at 0.45,
// one already at 0.5 would end at 0.225. QColor compares exactly, so a widget has to arrive at its
// tint in the same way.
QColor councilPanelsAt(Color color, double opacity)
{
    QColor c = toQColor(color);
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

// The result of the lookup is dereferenced unchecked, so the id must be in the fixture. The
// council is returned as a copy, because the index it was found in is a temporary.
Council councilPanelsFixture(const char *id)
{
    FakeAssetSource assets;
    assets.add(CouncilIndex::kAssetPath, toJsonBytes(councilIndexFixture()));
    return *CouncilIndex::read(assets).byId(QString::fromLatin1(id));
}

// Walks the whole tree below the root and picks up both kinds of label in one pass. Hidden labels
// count too, so this tells what was built, not what can be seen.
QStringList councilPanelsTexts(const QWidget *root)
{
    QStringList texts;
    for (const QObject *child : root->findChildren<QObject *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(child)) {
            texts.append(label->text());
        } else if (const auto *text = qobject_cast<const ElidedTextLabel *>(child)) {
            texts.append(text->text());
        }
    }
    return texts;
}

} // namespace

TEST(CouncilPanels, KitLooks)
{
    CouncilPanelLabel label(QStringLiteral("Who was there"));
    EXPECT_EQ(label.shownText(), QStringLiteral("WHO WAS THERE"));
    EXPECT_EQ(label.color(), councilPanelsSlot(AppColors::textMuted()));

    const QColor warning = councilPanelsSlot(AppColors::warning());
    const struct
    {
        const char *what;
        CouncilChip chip;
        QColor text;
        QColor border;
        // Absent means that no fill is painted, which the plain chip must report as such and not
        // as a transparent colour.
        std::optional<QColor> fill;
    } chips[] = {
        {"plain", CouncilChip(QStringLiteral("Arius")), councilPanelsSlot(AppColors::textSecondary()),
            councilPanelsSlot(AppColors::border()), std::nullopt},
        {"coloured, filled", CouncilChip(QStringLiteral("Not received"), warning, true), warning,
            councilPanelsAt(AppColors::warning(), 0.45), councilPanelsAt(AppColors::warning(), 0.13)},
    };
    for (const auto &c : chips) {
        SCOPED_TRACE(c.what);
        const CouncilChip::Look look = c.chip.look();
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.border, c.border);
        EXPECT_EQ(look.fill, c.fill);
    }

    const ConfessionTextStyle serif = councilSerif(17);
    // Asking for value(0) gives an empty string if the list has no families, so the check fails
    // cleanly instead of reading past the end.
    EXPECT_EQ(serif.font.families().value(0), QStringLiteral("serif"));
    EXPECT_EQ(serif.font.weight(), QFont::Medium);
    EXPECT_EQ(serif.color, councilPanelsSlot(AppColors::text()));
    EXPECT_EQ(serif.height, std::nullopt);
}

TEST(CouncilPanels, CanonsCard)
{
    Council council;
    EXPECT_FALSE(CouncilCanonsPanel::shows(council));
    // With nothing to say the panel still exists as a widget but builds no content, and its
    // maximum height of zero keeps it from leaving a gap.
    CouncilCanonsPanel none(council);
    EXPECT_EQ(none.panel(), nullptr);
    EXPECT_EQ(none.maximumHeight(), 0);

    // Any one of the three fields is enough to bring up the card. The count appears only above
    // zero: with 0 canons the line is the note alone, with 20 it reads "20 canons · on
    // discipline".
    const struct
    {
        int canons;
        QString note;
        std::optional<QString> supplied;
        QString line;
    } cases[] = {
        {0, QString(), QStringLiteral("Supplied from a later collection."), QString()},
        {0, QStringLiteral("lost"), QStringLiteral("Supplied."), QStringLiteral("lost")},
        {3, QString(), std::nullopt, QStringLiteral("3 canons · ")},
        {20, QStringLiteral("on discipline"), std::nullopt, QStringLiteral("20 canons · on discipline")},
    };
    for (const auto &c : cases) {
        // The same council serves all rows, so each pass sets all three fields; one left out would
        // carry over from the row before.
        council.canons = c.canons;
        council.canonsNote = c.note;
        council.canonsSuppliedNote = c.supplied;
        CouncilCanonsPanel panel(council);
        ASSERT_NE(panel.panel(), nullptr);
        EXPECT_EQ(CouncilCanonsPanel::countLine(council), c.line);
        const QStringList texts = councilPanelsTexts(&panel);
        EXPECT_TRUE(texts.contains(c.line));
        // Covers both directions in one comparison. Without a supplied note it looks for a control
        // character that no label holds, so the search must fail just as has_value() does.
        EXPECT_EQ(texts.contains(c.supplied.value_or(QStringLiteral("\x01"))), c.supplied.has_value());
    }
}

TEST(CouncilPanels, CommunionsReceptionAndTopics)
{
    const Council nicaea = councilPanelsFixture("nicaea-1");
    CouncilAftermathPanel after(nicaea.after);
    const QList<CouncilChip *> communions = after.chips();
    ASSERT_EQ(communions.size(), 2);
    EXPECT_EQ(communions[0]->label(), QStringLiteral("Rome"));
    EXPECT_EQ(communions[0]->look().text, councilPanelsSlot(AppColors::primary()));
    EXPECT_FALSE(communions[0]->strike());
    EXPECT_EQ(communions[1]->look().text, councilPanelsSlot(AppColors::warning()));
    EXPECT_TRUE(communions[1]->strike());
    EXPECT_FALSE(communions[1]->filled());
    // The texts are joined because contains on a list matches whole entries only, while this
    // phrase is part of a longer text.
    EXPECT_TRUE(councilPanelsTexts(&after).join(QString()).contains(QStringLiteral("Across the language line. ")));

    Council bare;
    CouncilCondemnedPanel condemned(bare);
    // A council that condemned nobody gets no chips here, though the heading is still built.
    EXPECT_TRUE(condemned.chips().isEmpty());
    EXPECT_EQ(condemned.label()->shownText(), QStringLiteral("CONDEMNED"));

    const struct
    {
        CouncilReceptionStance stance;
        QColor tone;
        QColor tint;
        QString chip;
        // Tone and tint separate only rejection from the rest: partial and full share the accent
        // at 0.07, while rejection uses the warning colour at 0.09. It is the chip that tells
        // partial from full.
        QColor chipColour;
    } stances[] = {
        {CouncilReceptionStance::rejected, councilPanelsSlot(AppColors::warning()), councilPanelsAt(AppColors::warning(), 0.09),
            QStringLiteral("Not received"), councilPanelsSlot(AppColors::warning())},
        {CouncilReceptionStance::partial, councilPanelsSlot(AppColors::accent()), councilPanelsAt(AppColors::accent(), 0.07),
            QStringLiteral("In part"), councilPanelsSlot(AppColors::textSecondary())},
        {CouncilReceptionStance::full, councilPanelsSlot(AppColors::accent()), councilPanelsAt(AppColors::accent(), 0.07),
            QStringLiteral("Received"), councilPanelsSlot(AppColors::primary())},
    };
    for (const auto &s : stances) {
        Council council;
        council.receptionStance = s.stance;
        CouncilReceptionNote note(council);
        EXPECT_EQ(note.tone(), s.tone);
        EXPECT_EQ(note.tint(), s.tint);
        EXPECT_EQ(note.stanceChip()->label(), s.chip);
        EXPECT_EQ(note.stanceChip()->look().text, s.chipColour);
        EXPECT_TRUE(note.stanceChip()->filled());
    }

    QStringList opened;
    CouncilTopicChips topics(nicaea.topicIds, [&opened](const QString &location) { opened.append(location); });
    ASSERT_EQ(topics.chips().size(), 2);
    // The label is made from the id, "lords-supper" becoming "Lords Supper", while the route below
    // keeps the id as it is.
    EXPECT_EQ(topics.chips()[1]->label(), QStringLiteral("Lords Supper"));
    // The chips need a real area before they can be tapped; 80 is the height used if the widget
    // does not derive one from its width.
    topics.resize(400, topics.heightForWidth(400) > 0 ? topics.heightForWidth(400) : 80);
    topics.show();
    TestSupport::pumpFrame();
    TestSupport::tapCentre(topics.chips()[1]);
    EXPECT_EQ(opened, QStringList({"/topics/lords-supper"}));
    CouncilTopicChips empty({});
    EXPECT_TRUE(empty.chips().isEmpty());
    // As with the canons, a widget without content is limited to no height.
    EXPECT_EQ(empty.maximumHeight(), 0);
}

TEST(CouncilPanels, Grabs)
{
    // Loaded before any widget is made, so that the text is measured and drawn in the same fonts.
    TestSupport::loadReadingFonts();
    for (const char *theme : {"light", "dark"}) {
        // Comes before the councils' panels are made, since each theme gets a page of its own with
        // new widgets.
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(theme)));
        const Council nicaea = councilPanelsFixture("nicaea-1");
        const Council rejected = councilPanelsFixture("nicaea-2");
        QWidget page;
        page.setAutoFillBackground(true);
        QPalette colours = page.palette();
        colours.setColor(QPalette::Window, toQColor(AppColors::scaffold()));
        page.setPalette(colours);
        auto *column = new QVBoxLayout(&page);
        column->addWidget(new CouncilQuestionPanel(nicaea));
        column->addWidget(new CouncilRulingPanel(nicaea));
        column->addWidget(new CouncilCondemnedPanel(nicaea));
        column->addWidget(new CouncilAftermathPanel(nicaea.after));
        column->addWidget(new CouncilCanonsPanel(nicaea));
        column->addWidget(new CouncilReceptionNote(rejected));
        // A second council beside the rejected one puts two reception notes into the same image
        // for comparison.
        column->addWidget(new CouncilReceptionNote(councilPanelsFixture("ephesus")));
        column->addWidget(new CouncilTopicChips(nicaea.topicIds));
        column->addWidget(new CouncilPanel(QStringLiteral("Who was there"), new QWidget));
        page.resize(520, page.heightForWidth(520) > 0 ? page.heightForWidth(520) : page.sizeHint().height());
        page.show();
        TestSupport::pumpFrame();
        const QString path = TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("council-panels-") + theme);
        // An empty path would mean that no image was saved, and this is the only outcome checked
        // here; the looks are left to the eye.
        EXPECT_FALSE(path.isEmpty());
    }
    // The palette outlives the test, so without this the dark theme would stay on for whatever
    // runs next in the process.
    AppColors::resetToInitial();
}
