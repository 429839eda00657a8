// The built-in table of editions the edition pages describe, and the table of where the
// app's own copies of texts come from.

#include "config/edition_profiles.h"
#include "config/edition_sources.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// Compares the ids as an ordered list, so moving an entry fails as surely as removing one. Each
// profile must also fill in its text fields and have exactly three history entries.
TEST(EditionProfiles, HoldTheFifteenEditionsInTheirOrderWithTheirFamilies)
{
    QStringList ids;
    for (const EditionProfile &profile : editionProfiles()) {
        ids << profile.id;
        EXPECT_FALSE(profile.editor.isEmpty()) << ss(profile.id);
        EXPECT_FALSE(profile.year.isEmpty()) << ss(profile.id);
        EXPECT_FALSE(profile.restsOn.isEmpty()) << ss(profile.id);
        EXPECT_FALSE(profile.panelNote.isEmpty()) << ss(profile.id);
        EXPECT_EQ(profile.history.size(), 3) << ss(profile.id);
    }
    EXPECT_EQ(ids,
        (QStringList{"sblgnt", "srgnt", "gnt1904", "wh", "tisch", "byz", "tr", "wlc", "miqra", "aleppo", "qere", "onkelos",
            "targum-jonathan", "swete", "dss"}));

    // The lookup is exact: neither upper case nor a leading space is forgiven, and an unknown id
    // gives null.
    EXPECT_EQ(editionProfileFor(QStringLiteral("SBLGNT")), nullptr);
    EXPECT_EQ(editionProfileFor(QStringLiteral(" sblgnt")), nullptr);
    // Compares addresses, not contents. The lookup must return the table's own entry, and
    // editionProfiles() must give the same table on each call.
    EXPECT_EQ(editionProfileFor(QStringLiteral("sblgnt")), &editionProfiles()[0]);
    EXPECT_EQ(editionProfileFor(QStringLiteral("thgnt")), nullptr);

    const struct
    {
        const char *id;
        const char *familyTag;
    } families[] = {
        {"sblgnt", "Eclectic / critical"},
        {"tr", "Received Text"},
        {"wlc", "Masoretic"},
        {"miqra", "Masoretic"},
        {"aleppo", "Masoretic"},
        {"swete", "Septuagint"},
        {"dss", "Pre-Masoretic"},
        {"qere", "Masoretic reading tradition"},
    };
    for (const auto &family : families) {
        EXPECT_EQ(editionProfileFor(QString::fromLatin1(family.id))->familyTag(), QString::fromLatin1(family.familyTag)) << family.id;
    }
    // The three Masoretic manuscripts carry one tradition.
    EXPECT_EQ(editionProfileFor(QStringLiteral("wlc"))->tradition, editionProfileFor(QStringLiteral("aleppo"))->tradition);
    // The tradition is longer than the tag: for miqra it begins "Masoretic (", while familyTag()
    // above gives just "Masoretic".
    EXPECT_TRUE(editionProfileFor(QStringLiteral("miqra"))->tradition.startsWith(QStringLiteral("Masoretic (")));
}

TEST(EditionProfiles, NameTheSourceOfEveryTextTheAppCarries)
{
    // Checks the link in both directions: the profile finds a source, and that source lists the
    // profile's id among its keys.
    for (const char *id : {"sblgnt", "qere", "tr", "wlc"}) {
        const EditionSource *source = editionProfileFor(QString::fromLatin1(id))->source();
        ASSERT_NE(source, nullptr) << id;
        EXPECT_TRUE(source->editionKeys.contains(QString::fromLatin1(id))) << id;
    }
    // These editions have a profile but no source entry, so callers of source() must expect null.
    for (const char *id : {"byz", "swete", "dss", "miqra"}) {
        EXPECT_EQ(editionProfileFor(QString::fromLatin1(id))->source(), nullptr) << id;
    }
    QStringList order;
    for (const EditionSource &source : editionSources()) {
        // A source without edition keys appears as "(notes)". Keys shared by one source would show
        // as one comma-joined item, so the expected list also proves that each of the four has a
        // source to itself.
        order << (source.editionKeys.isEmpty() ? QStringLiteral("(notes)") : source.editionKeys.join(QLatin1Char(',')));
    }
    EXPECT_EQ(order, (QStringList{"sblgnt", "qere", "tr", "wlc", "(notes)"}));
    EXPECT_EQ(editionSourceFor(QStringLiteral("qere"))->title, QStringLiteral("Open Scriptures Hebrew Bible — Ketiv and Qere notes"));
}

} // namespace
