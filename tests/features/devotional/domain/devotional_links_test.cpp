// The routes of a day's steps, derived from the day's reader link and citation: the passage
// id, the chapter link and citation, the synthesis board's link and what each depth reads.

#include "features/devotional/domain/devotional_links.h"
#include "features/devotional/domain/devotional_step_copy.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Holds all four parameters, with the verse between chapter and translation, so the tests can see
// which ones a derived link drops, keeps or replaces.
const QString kRomansLink = QStringLiteral("/bible?book=romans&chapter=8&verse=28&translation=kjv");

TEST(DevotionalLinks, PassageChapterAndSynthesisOfALink)
{
    // A passage needs both a book and a chapter; the verse is optional and becomes a third part of
    // the id. With a passage, the chapter link is rebuilt in the order book, chapter, translation,
    // whatever the order of the input. Without one, the link comes back untouched, even with its
    // verse, and the synthesis link carries only the level.
    const struct
    {
        QString link;
        std::optional<QString> passageId;
        QString chapterLink;
        QString synthesis;
    } cases[] = {
        {kRomansLink, QStringLiteral("romans_8_28"), QStringLiteral("/bible?book=romans&chapter=8&translation=kjv"),
            QStringLiteral("/devotional/synthesis?book=romans&chapter=8&verse=28&level=5")},
        {QStringLiteral("/bible?chapter=3&book=john"), QStringLiteral("john_3"), QStringLiteral("/bible?book=john&chapter=3"),
            QStringLiteral("/devotional/synthesis?book=john&chapter=3&level=5")},
        {QStringLiteral("/bible"), std::nullopt, QStringLiteral("/bible"), QStringLiteral("/devotional/synthesis?level=5")},
        {QStringLiteral("/bible?book=john&verse=16"), std::nullopt, QStringLiteral("/bible?book=john&verse=16"),
            QStringLiteral("/devotional/synthesis?level=5")},
        {QStringLiteral("/bible?book=jo%zzhn&chapter=3"), std::nullopt, QStringLiteral("/bible?book=jo%zzhn&chapter=3"),
            QStringLiteral("/devotional/synthesis?level=5")},
        // A value that would split the link stays one value.
        {QStringLiteral("/bible?book=john%26x%3D1&chapter=3"), QStringLiteral("john&x=1_3"),
            QStringLiteral("/bible?book=john%26x%3D1&chapter=3"),
            QStringLiteral("/devotional/synthesis?book=john%26x%3D1&chapter=3&level=5")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(passageIdFromBibleLink(c.link), c.passageId) << c.link.toStdString();
        EXPECT_EQ(chapterLinkOf(c.link), c.chapterLink) << c.link.toStdString();
        // The level is the second argument and is written as the last parameter. The translation
        // is not carried over: the Romans row loses kjv here but keeps it in the chapter link.
        EXPECT_EQ(synthesisLink(c.link, 5), c.synthesis) << c.link.toStdString();
    }
    // The citation is trimmed and cut before the verse, so John 3:16 gives John 3. Text without a
    // verse part passes through, which lets a placeholder phrase stand in for a citation.
    EXPECT_EQ(chapterCitationOf(QStringLiteral("John 3:16")), QStringLiteral("John 3"));
    EXPECT_EQ(chapterCitationOf(QStringLiteral(" Psalm 23 ")), QStringLiteral("Psalm 23"));
    EXPECT_EQ(chapterCitationOf(QStringLiteral("today's passage")), QStringLiteral("today's passage"));
}

TEST(DevotionalLinks, WhatEachDepthReads)
{
    // The chapter link is derived once and handed in, since scriptureDepth takes both pairs of
    // citation and link and picks or builds from them by depth.
    const QString chapterLink = chapterLinkOf(kRomansLink);
    const DevotionalScriptureDepth chapter
        = scriptureDepth(DevotionalDepth::chapter, QStringLiteral("Romans 8"), chapterLink, QStringLiteral("Romans 8:28"), kRomansLink);
    // Chapter depth returns the chapter's pair and verse depth the verse's pair, both unchanged.
    // The number in the third place goes with the depth: 2 for verse, 3 for passage, 4 for
    // chapter.
    EXPECT_EQ(chapter, (DevotionalScriptureDepth{chapterLink, QStringLiteral("Romans 8"), 4}));
    const DevotionalScriptureDepth verse
        = scriptureDepth(DevotionalDepth::verse, QStringLiteral("Romans 8"), chapterLink, QStringLiteral("Romans 8:28"), kRomansLink);
    EXPECT_EQ(verse, (DevotionalScriptureDepth{kRomansLink, QStringLiteral("Romans 8:28"), 2}));

    const DevotionalScriptureDepth passage
        = scriptureDepth(DevotionalDepth::passage, QStringLiteral("Romans 8"), chapterLink, QStringLiteral("Romans 8:28"), kRomansLink);
    // The range takes the verse's place; it is not cut at the chapter's last verse.
    EXPECT_EQ(passage,
        (DevotionalScriptureDepth{
            QStringLiteral("/bible?book=romans&chapter=8&verse=28-32&translation=kjv"), QStringLiteral("Romans 8:28-32"), 3}));
    // The range ends four verses after its first, so 39 gives 39-43 although Romans 8 ends at 39.
    // The verse citation is empty here, which shows that the passage citation is built from the
    // chapter's citation and the verse in the link.
    const QString lastVerse = QStringLiteral("/bible?book=romans&chapter=8&verse=39");
    EXPECT_EQ(scriptureDepth(DevotionalDepth::passage, QStringLiteral("Romans 8"), chapterLink, QString(), lastVerse).citation,
        QStringLiteral("Romans 8:39-43"));

    // A verse that is no whole number reads as the link gives it, under the chapter's citation.
    for (const QString &link : {QStringLiteral("/bible?book=romans&chapter=8&verse=28-30"), QStringLiteral("/bible?book=romans&chapter=8"),
             QStringLiteral("/bible")}) {
        // The three links have a range, no verse and no passage at all. No end can be computed for
        // them, so the link is kept as it is, while the third value stays that of passage depth.
        const DevotionalScriptureDepth kept = scriptureDepth(
            DevotionalDepth::passage, QStringLiteral("Romans 8"), chapterLinkOf(link), QStringLiteral("Romans 8:28"), link);
        EXPECT_EQ(kept, (DevotionalScriptureDepth{link, QStringLiteral("Romans 8"), 3})) << link.toStdString();
    }
}

TEST(DevotionalStepCopy, TheScriptureTitleByFaithStage)
{
    // Growing and mature share one title; only the two earlier stages get their own wording.
    const struct
    {
        FaithStage stage;
        const char *english;
        const char *spanish;
    } cases[] = {
        {FaithStage::seeker, "A Passage to Consider", "Un pasaje para considerar"},
        {FaithStage::newBeliever, "Today's Reading", "Lectura de hoy"},
        {FaithStage::growing, "Scripture", "Escritura"},
        {FaithStage::mature, "Scripture", "Escritura"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DevotionalStepCopy::scriptureTitle(c.stage, StudyLanguage::en), QString::fromUtf8(c.english));
        EXPECT_EQ(DevotionalStepCopy::scriptureTitle(c.stage, StudyLanguage::es), QString::fromUtf8(c.spanish));
    }
}

} // namespace
