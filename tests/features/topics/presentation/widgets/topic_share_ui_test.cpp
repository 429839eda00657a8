// Sharing a topic hands its web link and name to the sheet, anchored on the screen's box
// once the screen is laid out and shown.

#include "features/topics/presentation/widgets/topic_share.h"

#include "models/study_records.h"
#include "support/ui_test_support.h"
#include "test_support.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Calls shareTopic() with a fake sheet that only notes what it is handed, so no system sheet
// opens. The callable from share() points back to the fake, which therefore has to outlive it, and
// each call appends one entry to its list. One topic is shared from a hidden, a shown and a null
// screen, and only the shown one gives an anchor.
struct FakeShareSheet
{
    struct TextShare
    {
        QString text;
        QString subject;
        std::optional<QRect> origin;
    };
    QList<TextShare> texts;

    static Task<> record(FakeShareSheet *sheet, QString text, QString subject, std::optional<QRect> origin)
    {
        sheet->texts.append({std::move(text), std::move(subject), origin});
        co_return;
    }
    TopicTextShare share()
    {
        return [this](QWidget *, QString text, QString subject, std::optional<QRect> origin) {
            return record(this, std::move(text), std::move(subject), origin);
        };
    }
};

TEST(ShareTopicTest, HandsTheWebLinkAndNameAnchoredOnTheShownScreen)
{
    Topic topic;
    topic.id = QStringLiteral("grace-1");
    topic.name = QStringLiteral("Grace & Mercy");
    FakeShareSheet sheet;
    QWidget screen;
    screen.resize(400, 300);

    TestSupport::runTask(shareTopic(&screen, topic, sheet.share()));
    ASSERT_EQ(sheet.texts.size(), 1);
    const QUrl link(sheet.texts[0].text);
    EXPECT_EQ(link.path(), "/open");
    // The link carries the id and not the name, so the ampersand in the name needs no escaping
    // there and reaches the subject unchanged.
    EXPECT_EQ(link.query(), "to=topics&id=grace-1");
    EXPECT_EQ(sheet.texts[0].subject, "Grace & Mercy");
    EXPECT_FALSE(sheet.texts[0].origin); // not on screen yet

    screen.show();
    TestSupport::runTask(shareTopic(&screen, topic, sheet.share()));
    ASSERT_EQ(sheet.texts.size(), 2);
    ASSERT_TRUE(sheet.texts[1].origin);
    EXPECT_EQ(sheet.texts[1].origin->size(), QSize(400, 300));
    // The anchor is in global coordinates, not in those of the screen widget.
    EXPECT_EQ(sheet.texts[1].origin->topLeft(), screen.mapToGlobal(QPoint(0, 0)));

    // A null screen must still share; it only leaves the anchor out.
    TestSupport::runTask(shareTopic(nullptr, topic, sheet.share()));
    EXPECT_FALSE(sheet.texts[2].origin);
}

} // namespace
