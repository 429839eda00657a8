// The word finder's English and Greek / Hebrew result views over fixture lemmas: the
// sections in order with their rows and "rendered" lines, a Hebrew word set right to left,
// a tap opening the lemma, the empty English view, and the original view's reassurance,
// English offer and not-found line.

#include "features/lexicon/presentation/widgets/finder_result_views.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

FinderLemma finderViewLemma(const char *id, const char *lemma, const char *translit, int count)
{
    FinderLemma l;
    l.id = QString::fromLatin1(id);
    l.lemma = QString::fromUtf8(lemma);
    l.translit = QString::fromUtf8(translit);
    l.gloss = QStringLiteral("love");
    l.count = count;
    return l;
}

QStringList finderLabelsOf(QWidget *view)
{
    QStringList texts;
    for (const QLabel *label : view->findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    return texts;
}

} // namespace

TEST(FinderEnglishView, SectionsInOrderWithTheirRowsAndRenderedLines)
{
    const FinderLemma agape = finderViewLemma("G0026", "ἀγάπη", "agapē", 116);
    const FinderLemma phileo = finderViewLemma("G5368", "φιλέω", "phileō", 25);
    const FinderLemma ahab = finderViewLemma("H0157", "אָהַב", "ʾāhab", 217);
    const FinderLemma rare = finderViewLemma("G5361", "φιλάδελφος", "philadelphos", 1);
    const FinderEnglishResult result{QStringLiteral("love"), {{agape, 86}, {phileo, 5}}, {{ahab, 40}}, {{rare, 1}}};
    QStringList opened;
    FinderEnglishView view(result, LexemeIndex(), LexemeCopy(), [&opened](const QString &id) { opened.append(id); });
    view.resize(700, 900);
    view.show();
    EXPECT_EQ(view.headings(), (QStringList{"GREEK", "HEBREW", "WORTH KNOWING THEY EXIST, NOT WORTH MEMORISING"}));
    const QStringList texts = finderLabelsOf(&view);
    EXPECT_TRUE(texts.contains("\"love\" stands in for 3 different original words."));
    EXPECT_TRUE(texts.contains("Your Bible uses \"love\" for these once or twice. Often that is a translator smoothing a phrase, not a "
                               "distinct sense of the word."));
    ASSERT_EQ(view.rows().size(), 4);
    EXPECT_EQ(view.rows().at(0)->titleLabel()->text(), "agapē");
    ASSERT_TRUE(view.rows().at(0)->renderedLabel());
    EXPECT_EQ(view.rows().at(0)->renderedLabel()->text(), "rendered \"love\" 86 times");
    EXPECT_EQ(view.rows().at(3)->renderedLabel()->text(), "rendered \"love\" 1 time");
    EXPECT_TRUE(view.rows().at(0)->shownTexts().contains("G26 · 116x"));
    EXPECT_EQ(view.rows().at(2)->originalLabel()->layoutDirection(), Qt::RightToLeft) << "the Hebrew word";
    EXPECT_EQ(view.rows().at(0)->originalLabel()->layoutDirection(), Qt::LeftToRight);

    TestSupport::saveGrab(view.grab().toImage(), "finder-english-love-fixture");
    TestSupport::tapCentre(view.rows().at(2));
    EXPECT_EQ(opened, (QStringList{"H0157"}));
}

TEST(FinderEnglishView, WithoutHitsItInvitesOrSaysTheBibleHasNone)
{
    FinderEnglishView nothingTyped(FinderEnglishResult{}, LexemeIndex(), LexemeCopy(), {});
    EXPECT_TRUE(finderLabelsOf(&nothingTyped).contains("Type an English word."));
    EXPECT_TRUE(nothingTyped.rows().isEmpty());
    FinderEnglishView none(FinderEnglishResult{QStringLiteral("zzz"), {}, {}, {}}, LexemeIndex(), LexemeCopy(), {});
    const QStringList texts = finderLabelsOf(&none);
    EXPECT_TRUE(texts.contains("No original-language word is translated \"zzz\" in this Bible."));
    EXPECT_TRUE(
        texts.contains("Different translations choose different English words, so switching your Bible translation can change this."));
}

TEST(FinderOriginalView, ReassuresOffersEnglishOrSaysNothingMatches)
{
    const FinderLemma agape = finderViewLemma("G0026", "ἀγάπη", "agapē", 116);
    // Nothing typed: the card, and hits still held listed under it.
    FinderOriginalView empty({QString(), {agape}, nullptr, nullptr, {}, {}});
    EXPECT_TRUE(empty.showsReassurance());
    EXPECT_TRUE(finderLabelsOf(&empty).contains("No Greek or Hebrew keyboard needed"));
    EXPECT_EQ(empty.rows().size(), 1);
    EXPECT_FALSE(empty.rows().first()->renderedLabel()) << "no count or word here";

    int switched = 0;
    FinderOriginalView offer({QStringLiteral("love"), {}, nullptr, nullptr, [&switched] { ++switched; }, {}});
    ASSERT_TRUE(offer.englishButton());
    EXPECT_EQ(offer.englishButton()->text(), "Search \"love\" in English");
    EXPECT_TRUE(finderLabelsOf(&offer).contains("That looks like English"));
    offer.englishButton()->click();
    EXPECT_EQ(switched, 1);

    FinderOriginalView greek({QStringLiteral("ζζζ"), {}, nullptr, nullptr, {}, {}});
    EXPECT_FALSE(greek.englishButton());
    EXPECT_FALSE(greek.showsReassurance());
    EXPECT_EQ(greek.nothingLine(), "Nothing matches \"ζζζ\".");
}
