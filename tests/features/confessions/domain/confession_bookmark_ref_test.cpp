// The confession reference text: how a bookmark, a recent section or a highlight is read
// and cleaned.

#include "features/confessions/domain/confession_bookmark_ref.h"

#include <gtest/gtest.h>

using namespace ConfessionRefCodec;

// Runs reference texts through decoding, encoding and list cleaning. A reference splits at its
// first "::" into a document id and a section id, and is invalid if the separator is missing or
// either side is empty. Cleaning drops what is invalid.
TEST(ConfessionBookmarkRefTest, DecodingAndCleaningFollowTheFirstSeparator)
{
    struct Case
    {
        const char *reference;
        std::optional<ConfessionBookmarkRef> decoded;
    };
    // Everything after the first "::" belongs to the section: "a::b::c" gives "b::c", and "a:::"
    // leaves ":", which is not empty and so is valid.
    const Case cases[] = {
        {"a::b", ConfessionBookmarkRef{"a", "b"}},
        {"::b", std::nullopt},
        {"a::", std::nullopt},
        {"ab", std::nullopt},
        {"", std::nullopt},
        {"a:b", std::nullopt},
        {"a::*", ConfessionBookmarkRef{"a", "*"}},
        {"a::b::c", ConfessionBookmarkRef{"a", "b::c"}},
        {"a:::", ConfessionBookmarkRef{"a", ":"}},
        {"westminster-confession::1.1", ConfessionBookmarkRef{"westminster-confession", "1.1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(_decode(QString::fromUtf8(c.reference)), c.decoded);
    }
    // The section "*" stands for the whole document; cleaning keeps such an entry as it does
    // others.
    EXPECT_TRUE(_decode(QStringLiteral("a::*"))->isWholeDocument());
    EXPECT_FALSE(_decode(QStringLiteral("a::b"))->isWholeDocument());
    EXPECT_EQ(_encode(QStringLiteral("heidelberg"), QStringLiteral("q1")), QStringLiteral("heidelberg::q1"));

    // Invalid entries go, repeats are kept once, and a limit stops at that many.
    const QStringList stored = {"a::1", "::x", "a::2", "a::1", "ab", "a::", "b::*", "a::2"};
    EXPECT_EQ(_sanitizeRefs(stored), QStringList({"a::1", "a::2", "b::*"}));
    EXPECT_EQ(_sanitizeRefs({}), QStringList());
    QStringList many;
    for (int i = 1; i <= 15; ++i) {
        many << QStringLiteral("doc::%1").arg(i);
    }
    // The repeat at index 3 shows that the limit counts kept entries: the last is "doc::12", where
    // counting raw ones would end at "doc::11".
    many.insert(3, QStringLiteral("doc::1"));
    const QStringList twelve = _sanitizeRefs(many, 12);
    ASSERT_EQ(twelve.size(), 12);
    EXPECT_EQ(twelve.first(), QStringLiteral("doc::1"));
    EXPECT_EQ(twelve.last(), QStringLiteral("doc::12"));
}
