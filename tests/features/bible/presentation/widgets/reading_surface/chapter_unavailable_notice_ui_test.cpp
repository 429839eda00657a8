/*
 * Checks what is shown when a chapter cannot be loaded, and which translations the picker marks as
 * read online. The wording is tested first through the static functions, which take the
 * translation, whether it is downloaded and whether there is a backend. The widget is then given
 * content, shown and measured, so that its icon, detail and Retry button can be compared with each
 * case. The picker test goes through every reading translation.
 */
#include "features/bible/presentation/widgets/reading_surface/chapter_unavailable_notice.h"

#include "constants/bible_translations.h"
#include "features/bible/presentation/widgets/translation/translation_picker_list.h"
#include "services/backend/backend_config.h"
#include "shared/widgets/open_hint_chip.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

const QString kStreams = QStringLiteral(
    "This translation streams chapter by chapter, so it cannot be read offline. KJV and BSB are built into the app and always available.");
const QString kDownload
    = QStringLiteral("Download it from the translation menu for offline use. KJV and BSB are built into the app and always available.");

// A translation whose text only the backend can deliver (streamed, or licensed from its
// publisher) never reads as a plain "Chapter unavailable": the notice says it needs an
// internet connection and, in a build without a backend, that the backend is not set.
TEST(ChapterUnavailableNoticeTest, TextsReadOnlineSayWhyTheyCannotLoad)
{
    // Downloading changes the answer for sblgnt, which falls back to the plain title, but not for
    // nkjv, which still needs a connection. The backend flag affects the body and leaves the title
    // alone.
    const struct
    {
        const char *id;
        bool downloaded;
        bool backend;
        QString title;
        QString body;
    } cases[] = {
        {"esv", false, false, QStringLiteral("ESV needs an internet connection"), BackendConfig::kNotConfiguredMessage},
        {"nasb", false, false, QStringLiteral("NASB needs an internet connection"), BackendConfig::kNotConfiguredMessage},
        {"nkjv", false, false, QStringLiteral("NKJV needs an internet connection"), BackendConfig::kNotConfiguredMessage},
        {"esv", false, true, QStringLiteral("ESV needs an internet connection"), QString()},
        {"nkjv", true, true, QStringLiteral("NKJV needs an internet connection"), kStreams},
        {"sblgnt", false, false, QStringLiteral("SBLGNT needs an internet connection"), kDownload},
        {"sblgnt", true, false, QStringLiteral("Chapter unavailable"), QString()},
        {"kjv", false, false, QStringLiteral("Chapter unavailable"), QString()},
        {"no-such", false, false, QStringLiteral("Chapter unavailable"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.backend ? " with a backend" : " without a backend"));
        // The result is passed on as a pointer without a check, so titleFor and bodyFor have to
        // cope with an id such as "no-such" themselves.
        const BibleTranslation *translation = translationById(QString::fromLatin1(c.id));
        EXPECT_EQ(ChapterUnavailableNotice::titleFor(translation, c.downloaded), c.title);
        EXPECT_EQ(ChapterUnavailableNotice::bodyFor(translation, c.downloaded, c.backend), c.body);
    }

    ChapterUnavailableNotice notice;
    int retries = 0;
    notice.setContent(translationById(QStringLiteral("esv")), false, [&retries] { ++retries; });
    EXPECT_TRUE(notice.showsOfflineIcon());
    EXPECT_EQ(notice.title(), QStringLiteral("ESV needs an internet connection"));
    // Clicking the real button shows that the callback given to setContent is connected to it.
    notice.retryButton()->click();
    EXPECT_EQ(retries, 1);
}

// The offline icon and the detail show only for what needs a connection; the column is
// as tall as what it shows, with the detail centred at up to 340 px.
TEST(ChapterUnavailableNoticeTest, TheNoticeShowsOnlyWhatItsCaseHas)
{
    // The icon and the detail go together in these cases: both appear when a connection is needed,
    // and neither does for a plain unavailable chapter.
    const struct
    {
        const char *id;
        bool downloaded;
        bool icon;
        bool detail;
    } cases[] = {
        {"nkjv", false, true, true},
        {"nkjv", true, true, true},
        {"sblgnt", false, true, true},
        {"sblgnt", true, false, false},
        {"kjv", false, false, false},
        {"no-such", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.downloaded ? " downloaded" : ""));
        ChapterUnavailableNotice notice;
        notice.setContent(translationById(QString::fromLatin1(c.id)), c.downloaded, [] {});
        // heightForWidth is negative for a widget whose height does not depend on its width, and
        // the size hint is used then. Giving the notice its natural height leaves no slack that
        // could hide stray spacing.
        notice.resize(600, notice.heightForWidth(600) > 0 ? notice.heightForWidth(600) : notice.sizeHint().height());
        notice.show();
        // Showing the notice queues layout work; the geometry read below is settled once those
        // events have run.
        QCoreApplication::processEvents();
        EXPECT_EQ(notice.showsOfflineIcon(), c.icon);
        EXPECT_EQ(notice.detailLabel()->isVisible(), c.detail);
        EXPECT_EQ(notice.retryButton()->text(), QStringLiteral("Retry"));
        // Nothing but its content: the title starts the column when there is no icon.
        const int top = c.icon ? notice.offlineIcon()->geometry().top() : notice.titleLabel()->geometry().top();
        EXPECT_EQ(top, 0);
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge. The
        // button must end exactly at the bottom of the notice.
        EXPECT_EQ(notice.retryButton()->geometry().bottom() + 1, notice.height());
        if (c.icon) {
            EXPECT_EQ(notice.offlineIcon()->size(), QSize(30, 30));
            EXPECT_EQ(notice.offlineIcon()->accessibleName(), QStringLiteral("Offline"));
            // The gap subtracts 1 for the same reason: an icon from 0 to 29 and a title at 44 give
            // 44 - 29 - 1 = 14.
            EXPECT_EQ(notice.titleLabel()->geometry().top() - notice.offlineIcon()->geometry().bottom() - 1, 14);
        }
        if (c.detail) {
            // At 600 px there is room for more than 340, so the detail stops at its limit and is
            // centred.
            EXPECT_EQ(notice.detailLabel()->width(), 340);
            EXPECT_EQ(notice.detailLabel()->geometry().center().x(), notice.rect().center().x());
            EXPECT_EQ(notice.detailLabel()->geometry().top() - notice.titleLabel()->geometry().bottom() - 1, 8);
        }
    }

    // Narrower than the detail's width: 32 px in from each side.
    ChapterUnavailableNotice narrow;
    narrow.setContent(translationById(QStringLiteral("sblgnt")), false, [] {});
    // A width of 300 leaves 300 - 64 = 236 px for the detail, below its limit of 340, so the side
    // margins decide its width.
    narrow.resize(300, 400);
    narrow.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(narrow.titleLabel()->geometry().left(), 32);
    EXPECT_EQ(narrow.detailLabel()->geometry().left(), 32);
    EXPECT_EQ(narrow.detailLabel()->width(), 300 - 64);
    // The cast reaches the button's icon name and size. The assertion after it ends the test
    // before a null pointer could be used.
    auto *retry = qobject_cast<KitTextButton *>(narrow.retryButton());
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->icon(), QStringLiteral("refresh"));
    EXPECT_EQ(retry->iconSize(), 18);
}

// The picker offers every reading translation and marks those read online.
TEST(ChapterUnavailableNoticeTest, ThePickerMarksTextsReadOnline)
{
    // Built with kjv as the current translation; the loop then looks up each row by its
    // translation's id.
    TranslationPickerList list(TranslationPickerList::Options{QStringLiteral("kjv")});
    for (const BibleTranslation &translation : bibleReadingTranslations()) {
        SCOPED_TRACE(translation.id.toStdString());
        QAbstractButton *row = list.rowFor(translation.id);
        ASSERT_NE(row, nullptr);
        // The ids are written out rather than derived, so a change in which translations are read
        // online has to be made here too.
        const bool online = translation.id == QLatin1String("esv") || translation.id == QLatin1String("nasb")
            || translation.id == QLatin1String("nkjv") || translation.id == QLatin1String("csb") || translation.id == QLatin1String("nbla")
            || translation.id == QLatin1String("thgnt");
        EXPECT_EQ(row->accessibleName().endsWith(QStringLiteral(", Online")), online);
        // Compared as two truth values, so the check works both ways: an online row carries the
        // message in a build without a backend, and no row carries it otherwise.
        EXPECT_EQ(row->toolTip() == BackendConfig::kNotConfiguredMessage, online && !isBackendConfigured());
    }
}

} // namespace
