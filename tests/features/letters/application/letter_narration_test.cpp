// A letter read aloud: the anchors' queue indexes, the seek to an anchor, and the launch
// (queue, first-clip probe, track) over a scriptable player, fakes and the test's backend.

#include "features/letters/application/letter_narration.h"

#include "backend_test_fixture.h"
#include "features/letters/application/letter_audio_download_service.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/hymns/hymn_media.h"
#include "services/preferences/preference_store.h"

#include <QDir>
#include <QFile>

using TestSupport::runTask;

namespace {

// Sections holding the given numbers of paragraphs, labelled where a label is given.
LetterBody narrationBody(const QString &id, const QList<int> &paragraphs, const QList<std::optional<QString>> &labels = {})
{
    // Paragraph counts of {2, 3, 1} give sections s1, s2 and s3 with six paragraphs in all. With
    // one clip to a paragraph, the sections start at queue indexes 0, 2 and 5, the numbers the
    // tests below count on.
    LetterBody body;
    body.id = id;
    body.title = QStringLiteral("The Epistle of Polycarp to the Philippians");
    body.author = QStringLiteral("Polycarp");
    for (int i = 0; i < paragraphs.size(); ++i) {
        LetterSection section;
        section.id = QStringLiteral("s%1").arg(i + 1);
        // The label list may be shorter than the list of sections. The sections beyond its end get
        // no label, so leaving the argument out gives a body without labels.
        section.label = i < labels.size() ? labels[i] : std::nullopt;
        for (int n = 0; n < paragraphs[i]; ++n) {
            section.paragraphs.append(QStringLiteral("Paragraph %1").arg(n + 1));
        }
        body.sections.append(section);
    }
    return body;
}

// The queue has twelve entries so that the indexes 4 and 5 used below lie within it. They can all
// be the same path, because just the index is looked at and nothing is played.
HymnTrack loadedTrack(const QString &id, const QString &kind = HymnTrack::kLetter)
{
    HymnTrack track;
    track.id = id;
    track.kind = kind;
    track.queue = QStringList(12, QStringLiteral("/clip.mp3"));
    return track;
}

// Stands in for the resolving of clips: whichever body is asked for, the answer is the given
// queue.
Task<QStringList> fixedQueue(QStringList queue, LetterBody)
{
    co_return queue;
}

// Counts each address it is asked about before answering. The counter is shared because std::bind
// keeps its own copy of the arguments, and a copied shared_ptr still points to the test's counter.
Task<bool> answerUrl(bool answer, std::shared_ptr<int> asked, QUrl)
{
    ++*asked;
    co_return answer;
}

} // namespace

TEST(LetterNarrationTest, AnchorQueueIndexes)
{
    // A typed empty label, for the case that lists one section with a label of spaces and one with
    // none.
    const std::optional<QString> none;
    struct Case
    {
        const char *name;
        LetterBody body;
        QList<int> expected;
    };
    // If any section has a real label, the labelled sections are the anchors: {2, 3, 1} starts its
    // sections at 0, 2 and 5, and the empty second label drops the 2. Without any real label each
    // paragraph is an anchor, giving 0 to 5. In the last case the final anchor is 2, equal to the
    // number of clips.
    const QList<Case> cases = {
        {"labelled first and third",
            narrationBody(QStringLiteral("b"), {2, 3, 1}, {QStringLiteral("I"), QStringLiteral(""), QStringLiteral("III")}), {0, 5}},
        {"no labels", narrationBody(QStringLiteral("b"), {2, 3, 1}), {0, 1, 2, 3, 4, 5}},
        {"a label of spaces is none", narrationBody(QStringLiteral("b"), {2, 1}, {QStringLiteral("   "), none}), {0, 1, 2}},
        // A labelled section without paragraphs leads to the next section's first clip,
        // or past the end.
        {"empty labelled sections",
            narrationBody(QStringLiteral("b"), {0, 2, 0}, {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III")}), {0, 0, 2}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(letterAnchorQueueIndexes(c.body), c.expected) << c.name;
    }
    EXPECT_EQ(letterTrackId(QStringLiteral("polycarp-phil")), QStringLiteral("letter:polycarp-phil"));
}

TEST(LetterNarrationTest, SeekToAnAnchorMovesOnlyThisLettersNarration)
{
    // The anchors of this body are at 0 and 5, so anchor 1 means queue index 5 and not 1.
    const LetterBody body = narrationBody(QStringLiteral("b"), {2, 3, 1}, {QStringLiteral("I"), QStringLiteral(""), QStringLiteral("III")});
    HymnAudioPlaybackStore audio;
    // Nothing loaded: a jump never starts audio.
    seekLetterAudioToAnchor(audio, body, 1);
    EXPECT_FALSE(audio.track().has_value());

    // A track of another letter is playing material of its own: the index set to 4 must survive
    // the jump, as the track id does not match this body.
    audio.setCurrentTrack(loadedTrack(QStringLiteral("letter:other")));
    audio.setQueueIndex(4);
    seekLetterAudioToAnchor(audio, body, 1);
    EXPECT_EQ(audio.queueIndex(), 4);

    audio.setCurrentTrack(loadedTrack(QStringLiteral("letter:b")));
    audio.setQueueIndex(4);
    // Two anchors exist, so 0 and 1 are valid. The values are one below the range, the first past
    // its end and one far beyond, and each must leave the index at 4.
    for (int outside : {-1, 2, 7}) {
        seekLetterAudioToAnchor(audio, body, outside);
        EXPECT_EQ(audio.queueIndex(), 4) << outside;
    }
    seekLetterAudioToAnchor(audio, body, 1);
    EXPECT_EQ(audio.queueIndex(), 5);
    seekLetterAudioToAnchor(audio, body, 0);
    EXPECT_EQ(audio.queueIndex(), 0);
    // Both jumps moved the index of a track that was not playing, and neither started it.
    EXPECT_FALSE(audio.isPlaying());
}

TEST(LetterNarrationTest, LaunchProbesOnlyTheFirstClipAndPlaysTheLettersTrack)
{
    using namespace std::placeholders;
    // Two paragraphs and one give three clips, the length of the queue built below.
    LetterBody body = narrationBody(QStringLiteral("b"), {2, 1});
    const QString folder = QDir::tempPath() + QStringLiteral("/letter-narration-launch");
    QDir().mkpath(folder);
    // A real file, because a local first clip is accepted by its presence on disk.
    QFile clip(folder + QStringLiteral("/s1.1.mp3"));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write("mp3");
    clip.close();
    // Each entry is of another kind: a file that exists, an address, and a path with no file.
    // Cutting entries off the front with mid() makes each of them the first clip in turn.
    const QStringList queue
        = {clip.fileName(), QStringLiteral("https://example.invalid/b/s1.2.mp3"), folder + QStringLiteral("/missing.mp3")};

    HymnAudioPlaybackStore audio;
    auto asked = std::make_shared<int>(0);
    LetterNarrationLaunch launch;
    launch.audio = &audio;
    // Every address is reported as dead, so a launch that succeeds with this queue cannot have
    // depended on the second clip.
    launch.probe.urlExists = std::bind(answerUrl, false, asked, _1);

    // No clips: nothing at all.
    launch.resolveQueue = std::bind(fixedQueue, QStringList(), _1);
    // An empty queue ends the launch before any clip is checked. The second argument is left empty
    // here, which the later cases show counts as the view still being there.
    EXPECT_EQ(runTask(startLetterNarration(body, {}, std::nullopt, launch)), LetterNarrationOutcome::noClips);

    // A first clip on disk plays, the later ones unprobed.
    launch.resolveQueue = std::bind(fixedQueue, queue, _1);
    EXPECT_EQ(
        runTask(startLetterNarration(body, {}, QStringLiteral("https://portraits/polycarp.jpg"), launch)), LetterNarrationOutcome::played);
    // The file on disk was accepted without asking for any address, and the dead address and the
    // missing path behind it did not hold the launch back.
    EXPECT_EQ(*asked, 0);
    ASSERT_TRUE(audio.track().has_value());
    EXPECT_EQ(audio.track()->id, QStringLiteral("letter:b"));
    EXPECT_EQ(audio.track()->kind, HymnTrack::kLetter);
    // The whole queue is handed to the player, including the clips that were not checked.
    EXPECT_EQ(audio.track()->queue, queue);
    EXPECT_EQ(audio.track()->title, body.title);
    EXPECT_EQ(audio.track()->author, QStringLiteral("Polycarp"));
    EXPECT_EQ(audio.track()->artwork, QStringLiteral("https://portraits/polycarp.jpg"));

    // The short title wins, and without a portrait the author's portrait address is asked.
    audio.stopAndClear();
    // Set on the body for the rest of the test. Until now it was absent and the full title was
    // used.
    body.shortTitle = QStringLiteral("To the Philippians");
    EXPECT_EQ(runTask(startLetterNarration(body, {}, std::nullopt, launch)), LetterNarrationOutcome::played);
    ASSERT_TRUE(audio.track().has_value());
    EXPECT_EQ(audio.track()->title, QStringLiteral("To the Philippians"));
    EXPECT_EQ(audio.track()->artwork, authorPortraitUrl(QStringLiteral("Polycarp")));

    // An address that does not answer; a path that does not exist.
    audio.stopAndClear();
    launch.resolveQueue = std::bind(fixedQueue, queue.mid(1), _1);
    EXPECT_EQ(runTask(startLetterNarration(body, {}, std::nullopt, launch)), LetterNarrationOutcome::unavailable);
    // The address was asked once and its answer ended the launch. The missing path behind it was
    // not tried as a substitute.
    EXPECT_EQ(*asked, 1);
    launch.resolveQueue = std::bind(fixedQueue, queue.mid(2), _1);
    EXPECT_EQ(runTask(startLetterNarration(body, {}, std::nullopt, launch)), LetterNarrationOutcome::unavailable);
    // The player was cleared before these two launches, so an empty track shows that neither of
    // them loaded anything.
    EXPECT_FALSE(audio.track().has_value());

    // The view went while the checks ran.
    launch.resolveQueue = std::bind(fixedQueue, queue, _1);
    // The queue is the one that played before, so the outcome can come from nothing but the
    // callback that says the view is gone. The track must stay empty, or audio would start for a
    // page already left.
    EXPECT_EQ(runTask(startLetterNarration(
                  body, [] { return false; }, std::nullopt, launch)),
        LetterNarrationOutcome::gone);
    EXPECT_FALSE(audio.track().has_value());
    QDir(folder).removeRecursively();
}

// Runs the launch with the real audio service and the test's backend in place of the fakes. No
// documents folder is given, so the clips resolve to public addresses.
class LetterNarrationBackendTest : public BackendTest
{
protected:
    LetterNarrationBackendTest()
    {
        // The client comes first because the reader handed to the service takes it as a plain
        // pointer.
        client = makeClient(secrets);
        LetterAudioDownloadDeps deps;
        deps.store = &store;
        deps.backend = BackendReader{client.get()};
        deps.documentsDir = [] { return noDocuments(); };
        service = std::make_unique<LetterAudioDownloadService>(deps);
    }

    static Task<std::optional<QString>> noDocuments() { co_return std::nullopt; }

    // The store points to prefs and the service to the store, so they are declared in that order
    // and destroyed in the reverse one.
    MemoryPreferenceStore prefs;
    DownloadedLetterAudioStore store{&prefs};
    std::unique_ptr<LetterAudioDownloadService> service;
};

TEST_F(LetterNarrationBackendTest, TheFirstPublicClipIsAskedByAHeadRequest)
{
    using namespace std::placeholders;
    const LetterBody body = narrationBody(QStringLiteral("polycarp"), {2, 1});
    HymnAudioPlaybackStore audio;
    LetterNarrationLaunch launch;
    launch.audio = &audio;
    // The probe is left as it is by default, so the check of the first clip goes to the backend
    // over HTTP. The bound plain pointer is good for the whole test, as the fixture owns the
    // service.
    launch.resolveQueue = std::bind(&LetterAudioDownloadService::resolveQueue, service.get(), _1);

    // Nothing in the bucket: the address answers 404.
    EXPECT_EQ(runTask(startLetterNarration(body, {}, std::nullopt, launch)), LetterNarrationOutcome::unavailable);
    EXPECT_FALSE(audio.track().has_value());

    // Just the first of the three clips is hosted. That is enough for the launch to succeed, since
    // the others are not checked.
    emulator.putObject(QStringLiteral("letter-audio"), QStringLiteral("polycarp/s1.1.mp3"), "mp3", "audio/mpeg");
    // The failed launch above has already asked for the clip, so its request is cleared to leave
    // the successful launch's requests alone in the count.
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(startLetterNarration(body, {}, std::nullopt, launch)), LetterNarrationOutcome::played);
    // The prefix covers the whole bucket, so a count of 1 also shows that the second and third
    // clips were not asked for.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("HEAD"), QStringLiteral("/storage/v1/object/public/letter-audio/")), 1);
    ASSERT_TRUE(audio.track().has_value());
    EXPECT_EQ(audio.track()->queue.size(), 3);
    EXPECT_TRUE(audio.track()->queue.first().endsWith(QStringLiteral("/letter-audio/polycarp/s1.1.mp3")));
}
