// Asking the study assistant about the hymn playing: the chat opens with what the
// catalogue and the topics know, a hymn or topics that do not load only shorten it, and a
// view closed before the catalogue answered opens nothing.

#include "features/hymns/presentation/hymn_assistant_question.h"

#include "test_support.h"
#include "utils/errors.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct HymnAssistantChat
{
    ScreenChatContext screen;
    QString question;
};

Task<HymnLibrary> hymnAssistantAwaitedLibrary(SharedFuture<HymnLibrary> library)
{
    co_return co_await library;
}

Task<std::optional<QStringList>> hymnAssistantTopicIdsOf(std::optional<QStringList> ids, bool fails)
{
    if (fails) {
        throw StateError(QStringLiteral("topics unavailable"));
    }
    co_return ids;
}

Task<> hymnAssistantChatClosed()
{
    co_return;
}

HymnLibrary hymnAssistantLibrary()
{
    Hymn hymn;
    hymn.id = QStringLiteral("amazing_grace");
    hymn.title = QStringLiteral("Amazing Grace");
    hymn.author = QStringLiteral("John Newton");
    HymnLibrary library;
    library.hymns = {hymn};
    return library;
}

HymnTrack hymnAssistantPlaying()
{
    HymnTrack track;
    track.id = QStringLiteral("amazing_grace");
    track.title = QStringLiteral("Amazing Grace");
    track.kind = HymnTrack::kHymn;
    return track;
}

// The chats opened, with the catalogue answering when the test says so.
struct HymnAssistantRig
{
    Promise<HymnLibrary> catalogue;
    std::optional<QStringList> topicIds;
    bool topicsFail = false;
    std::vector<HymnAssistantChat> chats;

    HymnAssistantDeps deps()
    {
        HymnAssistantDeps deps;
        deps.loadCatalog = [future = catalogue.future()] { return hymnAssistantAwaitedLibrary(future); };
        deps.topicIds = [this](QString) { return hymnAssistantTopicIdsOf(topicIds, topicsFail); };
        deps.showChat = [this](QPointer<QWidget>, ScreenChatContext screen, QString question) {
            chats.push_back({std::move(screen), std::move(question)});
            return hymnAssistantChatClosed();
        };
        return deps;
    }
};

} // namespace

TEST(HymnAssistantQuestion, OpensWithWhatIsKnownOnlyWhileTheViewIsShown)
{
    QWidget view;
    view.show();
    HymnAssistantRig found;
    found.topicIds = QStringList{QStringLiteral("grace")};
    found.catalogue.setValue(hymnAssistantLibrary());
    TestSupport::runTask(askAssistantAboutHymn(&view, hymnAssistantPlaying(), found.deps()));
    ASSERT_EQ(found.chats.size(), 1u);
    EXPECT_TRUE(found.chats[0].screen.summary.contains(QStringLiteral("Author: John Newton"))) << "the track's own id found the hymn";
    EXPECT_TRUE(found.chats[0].screen.summary.contains(QStringLiteral("Topics: ")));
    EXPECT_TRUE(found.chats[0].question.startsWith(QStringLiteral("Tell me the history of the hymn \"Amazing Grace\" by John Newton.")));

    // Topics that fail and a catalogue without the hymn only shorten what is told.
    HymnAssistantRig unknown;
    unknown.topicsFail = true;
    unknown.catalogue.setValue(HymnLibrary());
    TestSupport::runTask(askAssistantAboutHymn(&view, hymnAssistantPlaying(), unknown.deps()));
    ASSERT_EQ(unknown.chats.size(), 1u);
    EXPECT_EQ(unknown.chats[0].screen.summary, QStringLiteral("Hymn: Amazing Grace"));

    // The view goes while the catalogue loads: nothing opens over what replaced it.
    auto closing = std::make_unique<QWidget>();
    closing->show();
    HymnAssistantRig late;
    auto asking = TestSupport::start(askAssistantAboutHymn(closing.get(), hymnAssistantPlaying(), late.deps()));
    TestSupport::pumpEvents();
    closing.reset();
    late.catalogue.setValue(hymnAssistantLibrary());
    ASSERT_TRUE(TestSupport::waitUntilReady(asking, std::chrono::seconds(5)));
    EXPECT_TRUE(late.chats.empty());

    QWidget hidden;
    HymnAssistantRig notShown;
    notShown.catalogue.setValue(hymnAssistantLibrary());
    TestSupport::runTask(askAssistantAboutHymn(&hidden, hymnAssistantPlaying(), notShown.deps()));
    EXPECT_TRUE(notShown.chats.empty()) << "a view that is not shown";
}
