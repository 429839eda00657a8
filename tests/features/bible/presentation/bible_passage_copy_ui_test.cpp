/*
 * Runs the two copy functions against scripted chapters and checks the clipboard and the snack
 * shown afterwards. Each case starts from a known clipboard text, waits for the snack, and then
 * moves a fake scheduler by hand through the two seconds it stays up. The snack has to be gone
 * before the next case begins, or that case's wait would be met by the old one.
 */
#include "features/bible/presentation/bible_passage_copy.h"

#include "scripted_bible_text.h"
#include "services/bible/bible_text_source.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/snack_host.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

BibleVerseData verseOf(int number, const QString &text)
{
    BibleVerseData verse;
    verse.number = number;
    verse.text = text;
    return verse;
}

} // namespace

TEST(BiblePassageCopyTest, CopiesQuotedVersesWithTheirReferenceAndSaysSoForTwoSeconds)
{
    NavigatorWindow window;
    FakeScheduler scheduler;
    SnackHost &snacks = SnackHost::of(window.page);
    snacks.setScheduler(&scheduler);
    ScriptedBibleText text;
    // Verse 16 has outer spaces that must be trimmed, 18 is empty and 19 is missing. No chapter is
    // scripted for "web", which makes its load fail.
    const QList<BibleVerseData> john3{verseOf(15, "That whosoever"), verseOf(16, "  For God so loved the world. "),
        verseOf(17, "For God sent not his Son."), verseOf(18, "")};
    text.chapters.insert("kjv:john:3", john3);
    // The same verses under a licensed translation, so that the credit after the reference is the
    // one difference in the copied text.
    text.chapters.insert("nasb:john:3", john3);
    QClipboard *clipboard = QGuiApplication::clipboard();

    const struct
    {
        const char *what;
        QString translation;
        int first;
        int last;
        bool range;
        // Left empty when nothing may be copied; the clipboard must then still hold "before".
        QString clipboard;
        QString snack;
    } cases[] = {
        {"a range", "kjv", 16, 17, true, u"\"For God so loved the world. For God sent not his Son.\" - John 3:16–17"_qs,
            u"Copied John 3:16–17"_qs},
        {"one verse", "kjv", 16, 16, false, "\"For God so loved the world.\" - John 3:16", "Copied John 3:16"},
        {"a licensed text", "nasb", 16, 16, false, "\"For God so loved the world.\" - John 3:16 (NASB 1995)", "Copied John 3:16"},
        {"an empty verse", "kjv", 18, 18, false, QString(), "Couldn't copy John 3:18"},
        {"a chapter that cannot load", "web", 16, 16, false, QString(), "Couldn't copy John 3:16"},
        {"a range of empty verses", "kjv", 18, 19, true, QString(), u"Couldn't copy John 3:18–19"_qs},
        {"a range skips what it lacks", "kjv", 17, 19, true, u"\"For God sent not his Son.\" - John 3:17–19"_qs, u"Copied John 3:17–19"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clipboard->setText("before");
        QPointer<QWidget> context(window.page);
        if (c.range) {
            // The ends go in reversed, last before first, and the reference must still read
            // upwards, as in 16–17.
            TestSupport::runTask(copyBiblePassageRange(context, text, "John", "john", 3, c.translation, c.last, c.first));
        } else {
            TestSupport::runTask(copyBiblePassage(context, text, "John", "john", 3, c.translation, c.first));
        }
        TestSupport::waitFor([&] { return snacks.isShowing(); });
        EXPECT_EQ(snacks.currentText(), c.snack);
        EXPECT_EQ(clipboard->text(), c.clipboard.isEmpty() ? QStringLiteral("before") : c.clipboard);
        if (!c.clipboard.isEmpty()) {
            EXPECT_FALSE(clipboard->mimeData()->hasHtml());
        }
        // 1999 ms and then 1 ms more test both sides of the 2000 ms limit.
        scheduler.advance(1999ms);
        EXPECT_TRUE(snacks.isShowing());
        scheduler.advance(1ms);
        TestSupport::waitFor([&] { return !snacks.isShowing(); });
        EXPECT_FALSE(snacks.isShowing());
    }

    // Nothing is copied for a view that went while the text loaded.
    clipboard->setText("before");
    // A null pointer stands in for the view that was destroyed.
    QPointer<QWidget> gone;
    TestSupport::runTask(copyBiblePassage(gone, text, "John", "john", 3, "kjv", 16));
    EXPECT_EQ(clipboard->text(), "before");
}
