/*
 * Checks the two translation tables, one for reading and one for editions, and the functions that
 * derive things from them: lookup, credits, analysis sources and picker groups. Most checks reduce
 * entries to lists of ids and compare them in order, so adding, moving or re-flagging an entry
 * means updating the matching list here. Lookup by id ignores case, and stored ids are lower case.
 * Functions that take an id also accept unknown ones, and the tests fix what those fall back to.
 */
#include "constants/bible_translations.h"

#include <gtest/gtest.h>

namespace {

// Takes pointers, as the picker groups hold them; the overload below takes entries by value, as
// the tables do.
QStringList idsOf(const QList<const BibleTranslation *> &entries)
{
    QStringList ids;
    for (const BibleTranslation *entry : entries) {
        ids.append(entry->id);
    }
    return ids;
}

QStringList idsOf(const QList<BibleTranslation> &entries)
{
    QStringList ids;
    for (const BibleTranslation &entry : entries) {
        ids.append(entry.id);
    }
    return ids;
}

} // namespace

TEST(TranslationTable, TwoOrderedListsAndLookup)
{
    EXPECT_EQ(idsOf(bibleReadingTranslations()),
        QStringList({"esv", "kjv", "nasb", "bsb", "vulgate", "web", "nkjv", "csb", "nbla", "lxxgr", "lxxen", "tr", "byz", "sblgnt", "thgnt",
            "srgnt", "wlc", "aleppo", "vulgj", "vulgs", "vulgch", "vulgcc", "drc", "asv", "geneva", "rv"}));
    EXPECT_EQ(idsOf(bibleEditionTranslations()), QStringList({"wh", "gnt1904", "gnt8", "miqra", "onkelos", "targum-jonathan"}));

    // Any case finds the entry, but the returned id is the stored lower-case one. A null or
    // unknown id gives null.
    ASSERT_NE(translationById(QStringLiteral("KJV")), nullptr);
    EXPECT_EQ(translationById(QStringLiteral("KJV"))->id, QStringLiteral("kjv"));
    EXPECT_EQ(translationById(QStringLiteral("Targum-Jonathan"))->abbreviation, QStringLiteral("TGJ"));
    EXPECT_EQ(translationById(QString()), nullptr);
    EXPECT_EQ(translationById(QStringLiteral("xyz")), nullptr);

    // Keeps table order, reading list first and then the edition list. Of the 26 reading entries
    // 14 appear, and all six edition entries follow, which makes 20.
    EXPECT_EQ(idsOf(downloadableBibleTranslations()),
        QStringList({"lxxgr", "lxxen", "tr", "byz", "sblgnt", "srgnt", "wlc", "aleppo", "vulgj", "vulgs", "vulgch", "vulgcc", "drc", "asv",
            "wh", "gnt1904", "gnt8", "miqra", "onkelos", "targum-jonathan"}));

    EXPECT_TRUE(isEditionOnlyTranslation(QStringLiteral("MIQRA")));
    EXPECT_FALSE(isEditionOnlyTranslation(QStringLiteral("wlc")));
}

TEST(TranslationTable, FlagsAndFieldsThatFeaturesRelyOn)
{
    // Dereferences the lookup at once, so it may only be given ids that are in the table.
    const auto &t = [](const char *id) -> const BibleTranslation & { return *translationById(QString::fromLatin1(id)); };

    // The abbreviation is stored, not derived from the id: "vulgate" gives "VULC".
    EXPECT_EQ(t("vulgate").abbreviation, QStringLiteral("VULC"));
    EXPECT_TRUE(t("vulgate").vulgatePsalms);
    EXPECT_EQ(t("nasb").label(), QStringLiteral("NASB 1995"));
    EXPECT_EQ(t("nasb").name, QStringLiteral("New American Standard Bible 1995"));
    EXPECT_EQ(t("nbla").name, QStringLiteral("Nueva Biblia de las Américas"));

    QStringList online, narration, noAudio, shortLabels, licensed, rtl, nonStandard, withNotice, withTestament;
    // One pass over both tables sorts the ids by flag. Reading entries come before edition entries
    // in each list, so "miqra" follows "aleppo" in the right-to-left list.
    for (const auto *list : {&bibleReadingTranslations(), &bibleEditionTranslations()}) {
        for (const BibleTranslation &entry : *list) {
            if (entry.onlineBibleId)
                online.append(entry.id + QLatin1Char('=') + *entry.onlineBibleId);
            if (entry.narrationBibleId)
                narration.append(entry.id + QLatin1Char('=') + *entry.narrationBibleId);
            if (entry.noOnlineAudio)
                noAudio.append(entry.id);
            if (entry.shortLabel)
                shortLabels.append(entry.id);
            // A licensed entry without a publisher would show as "-", so the mistake is visible in
            // the list instead of being hidden by an empty name.
            if (entry.licensed)
                licensed.append(entry.id + QLatin1Char('=') + entry.publisher.value_or(QStringLiteral("-")));
            if (entry.rightToLeft)
                rtl.append(entry.id);
            if (!entry.standardVersification)
                nonStandard.append(entry.id);
            if (entry.rightsNotice)
                withNotice.append(entry.id);
            if (entry.testament)
                withTestament.append(entry.id + QLatin1Char('=') + *entry.testament);
            // The lookup ignores case but returns the stored id, which other code compares as it
            // stands, so stored ids must be lower case.
            EXPECT_EQ(entry.id, entry.id.toLower());
            // Only licensed texts name a publisher.
            EXPECT_EQ(entry.publisher.has_value(), entry.licensed) << qPrintable(entry.id);
        }
    }
    EXPECT_EQ(online, QStringList({"nkjv=63097d2a0a2f7db3-01", "csb=a556c5305ee15c3f-01"}));
    EXPECT_EQ(narration, QStringList({"kjv=de4e12af7f28f599-02", "bsb=bba9f40183526463-01"}));
    EXPECT_EQ(noAudio, QStringList({"nasb", "nbla", "thgnt"}));
    EXPECT_EQ(shortLabels, QStringList({"nasb"}));
    EXPECT_EQ(licensed, QStringList({"esv=Crossway", "nasb=The Lockman Foundation", "nbla=The Lockman Foundation", "thgnt=Crossway"}));
    EXPECT_EQ(rtl, QStringList({"wlc", "aleppo", "miqra", "onkelos", "targum-jonathan"}));
    EXPECT_EQ(nonStandard, QStringList({"lxxgr", "lxxen", "miqra", "onkelos", "targum-jonathan"}));
    EXPECT_EQ(withNotice,
        QStringList(
            {"esv", "nasb", "bsb", "web", "nkjv", "csb", "nbla", "lxxgr", "sblgnt", "thgnt", "srgnt", "asv", "geneva", "rv", "miqra"}));
    EXPECT_EQ(withTestament, QStringList({"thgnt=NT"}));

    EXPECT_TRUE(t("esv").rightsNotice->startsWith(QStringLiteral("The ESV® Bible (The Holy Bible, English Standard Version®)")));
    // Two blank lines mean three paragraphs. The split counts below work the same way: four parts
    // mean three line breaks.
    EXPECT_EQ(t("esv").rightsNotice->count(QStringLiteral("\n\n")), 2);
    EXPECT_EQ(t("nasb").rightsNotice->split(QLatin1Char('\n')).size(), 4);
    EXPECT_EQ(t("nbla").rightsNotice->split(QLatin1Char('\n')).size(), 5);
    EXPECT_TRUE(t("nbla").rightsNotice->contains(QStringLiteral("Derechos Reservados - All Rights Reserved")));
    EXPECT_TRUE(t("web").rightsNotice->startsWith(QStringLiteral("World English Bible (WEB). Public domain.")));
    EXPECT_EQ(*t("rv").rightsNotice, QStringLiteral("English Revised Version (1885; Apocrypha 1894). Public domain."));
}

TEST(TranslationTable, CreditsAndBookSeams)
{
    const QString esvCredit = QStringLiteral("The ESV® Bible, © 2001 by Crossway. Used by permission. All rights reserved.");
    EXPECT_EQ(readerCreditFor(QStringLiteral("ESV")), esvCredit);
    EXPECT_EQ(readerCreditFor(QStringLiteral("esv")), esvCredit);
    // No reader credit here, although nasb is licensed and has a rights notice. The credit does
    // not follow from those fields.
    EXPECT_FALSE(readerCreditFor(QStringLiteral("nasb")).has_value());

    // The three forms of the short credit: label and publisher, label and public domain, or the
    // label alone. The first part is label(), so nasb shows "NASB 1995".
    EXPECT_EQ(translationById(QStringLiteral("nasb"))->shortCredit(), QStringLiteral("NASB 1995 · © The Lockman Foundation"));
    EXPECT_EQ(translationById(QStringLiteral("bsb"))->shortCredit(), QStringLiteral("BSB · Public domain"));
    EXPECT_EQ(translationById(QStringLiteral("kjv"))->shortCredit(), QStringLiteral("KJV"));

    QStringList seams;
    for (const BibleTranslation &entry : bibleReadingTranslations()) {
        // ESV is licensed too but is not in the result, so being licensed is not enough to keep a
        // credit at the book seams.
        if (keepsBookSeamCredit(entry)) {
            seams.append(entry.id);
        }
    }
    EXPECT_EQ(seams, QStringList({"nasb", "nbla"}));
}

TEST(TranslationTable, AnalysisAndWordStudyResolution)
{
    struct Case
    {
        const char *id;
        const char *analysis;
        const char *ai;
        const char *wordStudy;
    };
    // Most rows resolve to "bsb". Geneva, lxxen, drc and the unknown "xyz" resolve to "kjv". Only
    // web splits: its analysis and AI text is "bsb", but its word study uses "web" itself.
    // Upper-case ids are accepted and the results are lower case.
    for (const Case &c :
        std::vector<Case>{{"kjv", "kjv", "kjv", "kjv"}, {"BSB", "bsb", "bsb", "bsb"}, {"esv", "bsb", "bsb", "bsb"},
            {"NASB", "bsb", "bsb", "bsb"}, {"nkjv", "bsb", "bsb", "bsb"}, {"csb", "bsb", "bsb", "bsb"}, {"web", "bsb", "bsb", "web"},
            {"nbla", "bsb", "bsb", "bsb"}, {"vulgate", "bsb", "bsb", "bsb"}, {"wlc", "bsb", "bsb", "bsb"}, {"onkelos", "bsb", "bsb", "bsb"},
            {"geneva", "kjv", "kjv", "kjv"}, {"lxxen", "kjv", "kjv", "kjv"}, {"drc", "kjv", "kjv", "kjv"}, {"xyz", "kjv", "kjv", "kjv"}}) {
        const QString id = QString::fromLatin1(c.id);
        EXPECT_EQ(resolveAnalysisTranslation(id), QString::fromLatin1(c.analysis)) << c.id;
        EXPECT_EQ(resolveAiTranslation(id), QString::fromLatin1(c.ai)) << c.id;
        EXPECT_EQ(resolveWordStudySource(id), QString::fromLatin1(c.wordStudy)) << c.id;
    }
    EXPECT_TRUE(isAiEligibleTranslation(QStringLiteral("KJV")));
    EXPECT_FALSE(isAiEligibleTranslation(QStringLiteral("web")));
    // resolveWordStudySource() still gives "bsb" for nbla, so a resolved source does not mean that
    // word study is offered. That question needs hasWordStudy(), which says yes even for an
    // unknown id.
    EXPECT_FALSE(hasWordStudy(QStringLiteral("nbla")));
    EXPECT_FALSE(hasWordStudy(QStringLiteral("NBLA")));
    EXPECT_TRUE(hasWordStudy(QStringLiteral("xyz")));
    EXPECT_TRUE(hasWordStudy(QStringLiteral("vulgate")));
}

TEST(TranslationTable, PickerGroups)
{
    QList<const BibleTranslation *> all;
    for (const auto *list : {&bibleReadingTranslations(), &bibleEditionTranslations()}) {
        for (const BibleTranslation &entry : *list) {
            // Stores addresses of entries inside the tables, so nothing is copied and the groups
            // refer to those same entries.
            all.append(&entry);
        }
    }
    const auto groups = groupTranslations(all);
    QStringList labels;
    for (const auto &group : groups) {
        labels.append(group.title);
    }
    // The titles follow a fixed order, not the order of the input: vulgate stands before nbla in
    // the reading table, yet Latin comes last and Spanish second. The index checks below rely on
    // this.
    EXPECT_EQ(labels, QStringList({"English", "Spanish", "Septuagint", "Greek NT", "Hebrew OT", "Latin"}));
    EXPECT_EQ(idsOf(groups[1].translations), QStringList({"nbla"}));
    EXPECT_EQ(idsOf(groups[2].translations), QStringList({"lxxgr", "lxxen"}));
    EXPECT_EQ(idsOf(groups[5].translations), QStringList({"vulgate", "vulgj", "vulgs", "vulgch", "vulgcc"}));
    // Aramaic has no group of its own and falls under English.
    EXPECT_TRUE(idsOf(groups[0].translations).contains(QStringLiteral("onkelos")));
    // lxxen belongs to the Septuagint group, and an entry must not appear in two groups.
    EXPECT_FALSE(idsOf(groups[0].translations).contains(QStringLiteral("lxxen")));

    const auto latinOnly = groupTranslations({translationById(QStringLiteral("vulgate"))});
    // Groups without entries are left out, so a group's index depends on the input. Latin is at 5
    // in the full list and at 0 here.
    ASSERT_EQ(latinOnly.size(), 1);
    EXPECT_EQ(latinOnly[0].title, QStringLiteral("Latin"));
    EXPECT_TRUE(groupTranslations({}).isEmpty());
}

TEST(TranslationTable, GroupsTheTableDoesNotNameComeAfterTheFixedOnesInTheOrderMet)
{
    // These entries are built by copying, so each keeps language "arc" unless it is changed. They
    // are locals, and the groups hold pointers to them, so they must live until the last check.
    BibleTranslation aramaic;
    aramaic.id = QStringLiteral("arc1");
    aramaic.language = QStringLiteral("arc");
    BibleTranslation targumA = aramaic;
    targumA.id = QStringLiteral("tg1");
    // A group label takes precedence over the language. Without it this entry would fall under
    // English, as the plain Aramaic one does.
    targumA.groupLabel = QStringLiteral("Targums");
    BibleTranslation coptic = aramaic;
    coptic.id = QStringLiteral("cop");
    coptic.groupLabel = QStringLiteral("Coptic");
    BibleTranslation targumB = targumA;
    targumB.id = QStringLiteral("tg2");
    BibleTranslation latin = aramaic;
    latin.id = QStringLiteral("la1");
    latin.language = QStringLiteral("la");

    EXPECT_EQ(translationGroup(aramaic), QStringLiteral("English"));
    // English and Latin come first although their entries are third and last in the input. Targums
    // precedes Coptic because tg1 was met first, and tg2 joins the existing Targums group instead
    // of opening another.
    const auto groups = groupTranslations({&targumA, &coptic, &latin, &targumB, &aramaic});
    QStringList titles;
    for (const auto &group : groups) {
        titles.append(group.title);
    }
    EXPECT_EQ(titles, QStringList({"English", "Latin", "Targums", "Coptic"}));
    EXPECT_EQ(idsOf(groups[2].translations), QStringList({"tg1", "tg2"}));
}
