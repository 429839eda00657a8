// Video ids read from the links users and replies write, and the thumbnails built from them.

#include "features/journal/domain/youtube_links.h"

#include <gtest/gtest.h>

namespace {

TEST(YoutubeLinksTest, VideoIdsComeFromEveryLinkFormOfTheSite)
{
    // A null id marks a link that must give none. An id has exactly 11 characters, so the forms
    // with 10 and 12 are refused. Surrounding whitespace and the case of the host do not matter,
    // but the scheme is required, and a host that merely ends in the site's name does not match.
    const std::pair<const char *, const char *> cases[] = {
        {"https://youtu.be/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/watch?feature=share&v=dQw4w9WgXcQ&t=42", "dQw4w9WgXcQ"},
        {"https://youtube.com/shorts/dQw4w9WgXcQ?si=abc", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/embed/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://www.youtube.com/live/dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://m.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"https://music.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"HTTPS://WWW.YOUTUBE.COM/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"  https://youtu.be/a-b_c-d_e-f  \n", "a-b_c-d_e-f"},
        {"https://www.youtube.com/watch?v=dQw4w9WgXc", nullptr},
        {"https://youtu.be/dQw4w9WgXcQQ", nullptr},
        {"https://youtu.be/", nullptr},
        {"https://www.youtube.com/shorts", nullptr},
        {"https://www.youtube.com/channel/UCdQw4w9WgXcQ", nullptr},
        {"https://notyoutube.com/watch?v=dQw4w9WgXcQ", nullptr},
        {"https://vimeo.com/dQw4w9WgXcQ", nullptr},
        {"youtu.be/dQw4w9WgXcQ", nullptr},
        {"", nullptr},
    };
    for (const auto &[link, id] : cases) {
        const auto found = youtubeVideoId(QString::fromUtf8(link));
        if (id) {
            // Comparing the optional itself makes a missing id fail the check without reading an
            // empty value.
            EXPECT_EQ(found, QString::fromUtf8(id)) << link;
        } else {
            EXPECT_FALSE(found) << link;
        }
    }
    // Without a second argument the image name is "hqdefault"; the next check passes another name,
    // which replaces just that part of the address.
    EXPECT_EQ(youtubeThumbnailUrl(QStringLiteral("https://youtu.be/dQw4w9WgXcQ")),
        QStringLiteral("https://i.ytimg.com/vi/dQw4w9WgXcQ/hqdefault.jpg"));
    EXPECT_EQ(youtubeThumbnailUrl(QStringLiteral("https://youtu.be/dQw4w9WgXcQ"), QStringLiteral("mqdefault")),
        QStringLiteral("https://i.ytimg.com/vi/dQw4w9WgXcQ/mqdefault.jpg"));
    // A link without a video id gives no thumbnail at all, not an address with a gap in it.
    EXPECT_FALSE(youtubeThumbnailUrl(QStringLiteral("https://example.com/x")));
}

TEST(YoutubeLinksTest, ALinkAtASecondSetsTOnlyAndKeepsTheRest)
{
    // Second 95 is written as "95s". A new "t" goes after the existing parameters and before the
    // fragment, so "?si=x#notes" becomes "?si=x&t=95s#notes", and it opens the query when there is
    // none. Whitespace around a link that parses is dropped.
    const std::pair<const char *, const char *> cases[] = {
        // An existing "t" stays where it stood.
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10s", "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=95s"},
        {"https://www.youtube.com/watch?t=10s&v=dQw4w9WgXcQ", "https://www.youtube.com/watch?t=95s&v=dQw4w9WgXcQ"},
        {"https://youtu.be/dQw4w9WgXcQ", "https://youtu.be/dQw4w9WgXcQ?t=95s"},
        {"  https://youtu.be/dQw4w9WgXcQ?si=x#notes ", "https://youtu.be/dQw4w9WgXcQ?si=x&t=95s#notes"},
        // A repeated key is one entry of the map: where it first stood, with its last value.
        {"https://www.youtube.com/watch?v=aaaaaaaaaaa&list=L&v=dQw4w9WgXcQ", "https://www.youtube.com/watch?v=dQw4w9WgXcQ&list=L&t=95s"},
        {"http://m.youtube.com/live/dQw4w9WgXcQ?feature=share", "http://m.youtube.com/live/dQw4w9WgXcQ?feature=share&t=95s"},
    };
    for (const auto &[link, expected] : cases) {
        // The whole text is compared, so a change to the scheme, host, path or order of parameters
        // fails too.
        EXPECT_EQ(youtubeUrlAt(QString::fromUtf8(link), 95), QString::fromUtf8(expected)) << link;
    }
    // What does not parse comes back as it was given.
    EXPECT_EQ(youtubeUrlAt(QStringLiteral("http://[bad"), 95), QStringLiteral("http://[bad"));
}

} // namespace
