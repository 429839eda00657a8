// The start-up moments: the first chapter text is timed from the reader's own start, so a
// start that shows the Welcome page first does not count the time spent there.

#include "services/lifecycle/startup_marks.h"

#include <gtest/gtest.h>

TEST(StartupMarks, TheChapterTextIsTimedFromTheReadersOwnStart)
{
    StartupMarks marks;
    EXPECT_EQ(marks.readerStartMs(), -1);
    EXPECT_EQ(marks.chapterTextLine(500), "[startup] chapter text 500 ms after the reader's start at 0 ms");

    // Sixteen seconds on the Welcome page, then the reader; a second reader changes nothing.
    marks.readerStarted(16400);
    marks.readerStarted(20000);
    EXPECT_EQ(marks.readerStartMs(), 16400);
    EXPECT_EQ(marks.chapterTextLine(16522), "[startup] chapter text 122 ms after the reader's start at 16400 ms");

    int firsts = 0;
    QObject::connect(&marks, &StartupMarks::firstChapterText, [&firsts] { ++firsts; });
    marks.chapterTextPainted();
    marks.chapterTextPainted();
    EXPECT_EQ(firsts, 1);
}
