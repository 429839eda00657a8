#include "features/bible/domain/publisher_notice.h"

#include <gtest/gtest.h>

TEST(PublisherNotice, TheDisplayFormIsTheHostWithWwwAndThePathWithoutItsSlash)
{
    // Scheme, port, query and fragment are left out; a bare root path leaves just the host.
    const struct
    {
        const char *address;
        const char *shown;
    } cases[] = {
        {"https://lockman.org/permissions/", "www.lockman.org/permissions"},
        {"https://www.crossway.org/permissions/", "www.crossway.org/permissions"},
        {"https://lockman.org/", "www.lockman.org"},
        {"https://www.esv.org", "www.esv.org"},
        {"https://lockman.org:8443/permissions/?ref=app#top", "www.lockman.org/permissions"},
        {"http://thomasnelson.com/permissions//", "www.thomasnelson.com/permissions"},
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(publisherNoticeText(QString::fromUtf8(c.address)), QString::fromUtf8(c.shown)) << c.address;
    }
}
