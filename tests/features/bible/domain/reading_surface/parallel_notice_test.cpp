/*
 * Compares the whole sentence parallelMissingBookNotice builds when the second translation lacks
 * the text being read, for testaments given as a code.
 */
#include "features/bible/domain/reading_surface/parallel_notice.h"

#include <gtest/gtest.h>

TEST(ParallelNotice, NamesTheTestamentWhenTheSecondTextHasNoneOfItElseTheBook)
{
    const struct
    {
        // An empty code names no testament, so the last row falls back to the book although
        // secondHasTestament is false.
        const char *testament;
        bool secondHasTestament;
        const char *expected;
    } cases[] = {
        {"NT", false, "WLC has no New Testament; showing the KJV alone."},
        {"OT", false, "WLC has no Old Testament; showing the KJV alone."},
        {"NT", true, "WLC has no John; showing the KJV alone."},
        {"", false, "WLC has no John; showing the KJV alone."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(parallelMissingBookNotice(QStringLiteral("WLC"), QStringLiteral("KJV"), QStringLiteral("John"),
                      QString::fromLatin1(c.testament), c.secondHasTestament),
            QString::fromLatin1(c.expected));
    }
}
