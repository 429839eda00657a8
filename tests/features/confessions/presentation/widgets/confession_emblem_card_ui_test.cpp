// The document card: tags, the body and its fallback, the excerpt's marks, the trailing
// view and the tap; grabs of three cards.

#include "features/confessions/presentation/widgets/confession_emblem_card.h"

#include "features/confessions/presentation/widgets/confession_emblem.h"
#include "features/confessions/presentation/widgets/confession_highlight_text.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "theme/color_conversion.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Fills in only the metadata the card reads. Tradition and period stay unset unless given, so a
// test can tell tags that come from the document from tags found by its id.
ConfessionDocument confessionCardDocument(const QString &id, const QString &title, const QString &description,
    std::optional<QString> tradition = std::nullopt, std::optional<QString> period = std::nullopt)
{
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = title;
    document.meta.description = description;
    document.meta.tradition = std::move(tradition);
    document.meta.period = std::move(period);
    return document;
}

// Long enough to need an excerpt, with the searched word "providence" near the end and not in the
// opening words.
const QString kConfessionCardBody = QStringLiteral(
    "The Westminster Confession of Faith is a Reformed confession of faith drawn up by the Westminster Assembly as "
    "part of the Westminster Standards, to be a confession of the Church of England; it became the standard of "
    "doctrine of the Church of Scotland and of Presbyterian churches worldwide, speaking of the decrees of God, "
    "of providence, of the covenant of grace and of Christ the Mediator.");

} // namespace

TEST(ConfessionEmblemCardTest, TagsAndBodyComeFromTheDocument)
{
    // The document has neither tradition nor period, so these three tags are found by its id. The
    // id "other" is not known there and gets none.
    EXPECT_EQ(ConfessionEmblemCard::tagsFor(confessionCardDocument("westminster-confession", "", "").meta),
        (QStringList{"1646", "Presbyterian", "Reformed"}));
    EXPECT_EQ(ConfessionEmblemCard::tagsFor(confessionCardDocument("other", "", "").meta), QStringList());

    const ConfessionMeta meta = confessionCardDocument("other", "", "Its own description").meta;
    EXPECT_EQ(ConfessionEmblemCard::bodyFor(meta, QStringLiteral("Given")), QStringLiteral("Given"));
    // A given text of nothing but blanks counts as not given, so the document's own description is
    // used.
    EXPECT_EQ(ConfessionEmblemCard::bodyFor(meta, QStringLiteral("  \n")), QStringLiteral("Its own description"));
    EXPECT_EQ(ConfessionEmblemCard::bodyFor(meta, std::nullopt), QStringLiteral("Its own description"));

    // With no description and no tags the two labels are not made at all, so code that uses them
    // has to check for null.
    const ConfessionEmblemCard bare({.document = confessionCardDocument("other", "Nothing said", "")});
    EXPECT_EQ(bare.excerpt(), nullptr);
    EXPECT_EQ(bare.tagsLabel(), nullptr);

    // For an id without tags of its own, the document's fields are used: the period comes first
    // and gains "AD", then the tradition, giving "1986 AD  ·  Reformed".
    const ConfessionEmblemCard tagged({.document = confessionCardDocument(
                                           "belhar", "Belhar Confession", "", QStringLiteral("Reformed"), "1986")});
    ASSERT_NE(tagged.tagsLabel(), nullptr);
    EXPECT_EQ(tagged.tagsLabel()->text(), QStringLiteral("1986 AD  ·  Reformed"));
}

TEST(ConfessionEmblemCardTest, MarksTheQueryInTheExcerptAndRunsTheTap)
{
    int taps = 0;
    ConfessionEmblemCard card({.document = confessionCardDocument("westminster-confession",
                                   "Westminster Confession of Faith", kConfessionCardBody),
        .query = "providence",
        .onTap = [&taps] { ++taps; }});
    ASSERT_NE(card.excerpt(), nullptr);
    EXPECT_TRUE(card.excerpt()->isMarked());
    // heightForWidth is negative for a widget whose height does not depend on its width, and the
    // size hint is used then. The card needs a real size before the click, which is aimed at the
    // middle of the excerpt.
    card.resize(420, card.heightForWidth(420) > 0 ? card.heightForWidth(420) : card.sizeHint().height());
    card.show();
    // Clicks the excerpt and not the card itself, so the tap has to work through the text on top
    // of it, and run exactly once.
    QTest::mouseClick(card.excerpt(), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

TEST(ConfessionEmblemCardTest, GrabsOfThreeCards)
{
    FileAssetSource files({TestSupport::generatedAssetRoot(), TestSupport::sourceRoot()});
    // The instance is global and points at a local object, so it has to be reset before this test
    // returns.
    AssetSource::setInstance(&files);
    QWidget page;
    QPalette colours = page.palette();
    // Fills the page with the app's background colour; without it the grabs would show the cards
    // on the default palette.
    colours.setColor(QPalette::Window, toQColor(AppColors::background()));
    page.setPalette(colours);
    page.setAutoFillBackground(true);
    auto *column = new QVBoxLayout(&page);
    // The layout belongs to the page, which becomes the parent of each card added and deletes it.
    column->addWidget(new ConfessionEmblemCard({.document = confessionCardDocument("westminster-confession",
                                                    "Westminster Confession of Faith", kConfessionCardBody),
        .query = "providence",
        .margin = QMargins(0, 0, 0, 12)}));
    // Sets an eyebrow, a description of its own and a trailing button together, where the first
    // card has only a query and the last only its document.
    column->addWidget(new ConfessionEmblemCard({.document = confessionCardDocument(
                                                    "geneva-catechism", "Catechism of Geneva", kConfessionCardBody),
        .eyebrow = QStringLiteral("Section 4"),
        .description = QStringLiteral("Of the knowledge of God, and how we are to honour him."),
        .trailing = new QPushButton(QStringLiteral("Get")),
        .margin = QMargins(0, 0, 0, 12)}));
    column->addWidget(new ConfessionEmblemCard({.document = confessionCardDocument(
                                                    "nicene-creed", "The Nicene Creed", "We believe in one God.")}));
    page.resize(460, page.heightForWidth(460) > 0 ? page.heightForWidth(460) : page.sizeHint().height());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/confession-shots");
    QDir().mkpath(folder);
    // Checks only that the picture could be written. It is not compared with anything, so a change
    // in looks does not fail the test. A failure here does not stop the test, and the reset below
    // still runs.
    EXPECT_TRUE(page.grab().save(folder + QStringLiteral("/cards.png")));
    AssetSource::setInstance(nullptr);
}
