// A reference is recognised as the user types the blank or line break after it, and only
// then: where it starts, where it ends, and what is not a reference.

#include "features/study/application/bible_ref_detection.h"

#include <gtest/gtest.h>

TEST(BibleRefDetectionTest, AReferenceEndedByABlankOrLineBreakIsFoundWithItsOffsets)
{
    struct Case
    {
        const char *text;
        int caret; // -1: the end of the text
        std::optional<DetectedBibleRef> hit;
    };
    const auto ref = [](int start, int end, const char *book, int chapter, int first, int last) {
        return std::optional(DetectedBibleRef{start, end, QString::fromLatin1(book), chapter, first, last});
    };
    const Case cases[] = {
        {"John 3:16 ", -1, ref(0, 10, "john", 3, 16, 16)},
        {"Read John 3:16 ", -1, ref(5, 15, "john", 3, 16, 16)},
        {"John 3:16-18 ", -1, ref(0, 13, "john", 3, 16, 18)},
        {"John 3:16\u201318 ", -1, ref(0, 13, "john", 3, 16, 18)},
        {"John 3: 16 ", -1, ref(0, 11, "john", 3, 16, 16)},
        {"1 John 1:9 ", -1, ref(0, 11, "1-john", 1, 9, 9)},
        {"John 3:16\n", -1, ref(0, 10, "john", 3, 16, 16)},
        // The digit is no part of the book: John 1:9, after the "1".
        {"1John 1:9 ", -1, ref(1, 10, "john", 1, 9, 9)},
        // The caret right after the blank, with more text behind it.
        {"John 3:16 and on", 10, ref(0, 10, "john", 3, 16, 16)},
        {"John 3 :16 ", -1, std::nullopt},
        {"John 3 ", -1, std::nullopt},
        {"John 3:16, ", -1, std::nullopt},
        {"John 3:16. ", -1, std::nullopt},
        {"John 3:16", -1, std::nullopt},
        {"Johnny 3:16 ", -1, std::nullopt},
        {"john 3:16 ", -1, ref(0, 10, "john", 3, 16, 16)},
        // From its last word only, which is no book.
        {"Song of Solomon 2:1 ", -1, std::nullopt},
        {"John 3:16 ", 0, std::nullopt},
        {"John 3:16 ", 11, std::nullopt},
        {"", 0, std::nullopt},
        // A line break before the reference's own line is not the one that ends it.
        {"John 3:16\n\n", -1, std::nullopt},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const int caret = c.caret < 0 ? int(text.size()) : c.caret;
        const std::optional<DetectedBibleRef> hit = detectBibleRefAtCaret(text, caret);
        EXPECT_EQ(hit.has_value(), c.hit.has_value()) << c.text << " @" << caret;
        if (hit && c.hit) {
            EXPECT_EQ(*hit, *c.hit) << c.text << ": " << hit->start << "-" << hit->end << " " << hit->bookId.toStdString() << " "
                                    << hit->chapter << ":" << hit->verseStart << "-" << hit->verseEnd;
        }
    }
}
