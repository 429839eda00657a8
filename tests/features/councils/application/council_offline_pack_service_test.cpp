/*
 * Exercises saving and removing a council's texts through CouncilOfflinePackService, with fakes in
 * place of the confession library, the letter store and the clock. The two library fakes log their
 * writes as strings and keep sets that decide what is offline or fails, so a test can check both
 * what the service asked for and the state that resulted. The rig joins the fakes to one real
 * service and gathers the progress fractions. In an expected CouncilOfflineStatus the numbers
 * count the documents that can be saved, those of them offline, and those pending or without an
 * id.
 */
#include "features/confessions/application/confession_offline_pack_service.h"
#include "features/councils/application/council_offline_pack_service.h"
#include "features/letters/application/letter_download_service.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The confessions library's texts: built-in ones, installed ones, and ids whose install fails.
class CouncilPackFakeConfessions final : public ConfessionOfflinePackService
{
public:
    // Kept apart from `installed` because removeText erases from that set alone, so a built-in
    // text is still offline after a removal call.
    QSet<QString> builtIn;
    QSet<QString> installed;
    QSet<QString> failing;
    QStringList calls;

    bool isTextOffline(const QString &documentId) const override { return builtIn.contains(documentId) || installed.contains(documentId); }

    Task<bool> ensureTextInstalled(QString documentId, std::optional<ConfessionCatalogEntry>) override
    {
        // Logged before the failure check, so a test can also see an attempt that went on to
        // throw.
        calls.append(QStringLiteral("install ") + documentId);
        if (failing.contains(documentId)) {
            throw StateError(QStringLiteral("no catalogue entry"));
        }
        installed.insert(documentId);
        co_return true;
    }

    Task<> removeText(QString documentId) override
    {
        calls.append(QStringLiteral("remove ") + documentId);
        installed.remove(documentId);
        co_return;
    }
};

// The downloaded-letters store: a letter missing from the catalogue stores nothing.
class CouncilPackFakeLetters final : public LetterDownloadService
{
public:
    QSet<QString> downloaded;
    QSet<QString> unknown;
    QSet<QString> failing;
    QStringList calls;
    // The time handed to each attempt, failed ones included, since it is appended before the
    // throw.
    QList<qint64> times;

    bool isTextDownloaded(const QString &letterId) const override { return downloaded.contains(letterId); }

    Task<std::optional<DownloadedLetter>> downloadText(QString letterId, qint64 nowMs) override
    {
        calls.append(QStringLiteral("download ") + letterId);
        times.append(nowMs);
        if (failing.contains(letterId)) {
            throw StateError(QStringLiteral("offline"));
        }
        // An unknown letter raises nothing and stores nothing, a quieter failure than the throw
        // for ids in `failing`.
        if (!unknown.contains(letterId)) {
            downloaded.insert(letterId);
        }
        // The result is null on success as well, so a caller can tell a stored letter from an
        // unknown one only by asking isTextDownloaded afterwards.
        co_return std::nullopt;
    }

    Task<> deleteText(QString letterId) override
    {
        calls.append(QStringLiteral("delete ") + letterId);
        // `failing` blocks deletion as well as download, and the throw comes before the erase, so
        // the letter stays downloaded.
        if (failing.contains(letterId)) {
            throw StateError(QStringLiteral("store refused"));
        }
        downloaded.remove(letterId);
        co_return;
    }
};

// Either id may be left out: both null gives a document with nothing to save, and both set gives
// one where the service has to choose.
CouncilDocument councilPackDocument(std::optional<QString> documentId, std::optional<QString> letterId, bool pending = false)
{
    CouncilDocument document;
    document.documentId = std::move(documentId);
    document.letterId = std::move(letterId);
    document.pending = pending;
    return document;
}

// The service is declared last because it is built from the addresses of the other members, which
// must exist before it and outlive it.
struct CouncilPackRig
{
    CouncilPackFakeConfessions confessions;
    CouncilPackFakeLetters letters;
    FakeClock clock{QDateTime::fromMSecsSinceEpoch(1700000000000LL, Qt::UTC)};
    CouncilOfflinePackService service{CouncilOfflinePackDeps{&confessions, &letters, &clock}};

    // Runs one download to its end and returns the fractions in the order they were reported. The
    // final status is copied out only when the caller passes a place for it.
    QList<double> download(const Council &council, CouncilOfflineStatus *status = nullptr)
    {
        QList<double> progress;
        const CouncilOfflineStatus done
            = TestSupport::runTask(service.download(council, [&progress](double fraction) { progress.append(fraction); }));
        if (status) {
            *status = done;
        }
        return progress;
    }
};

} // namespace

TEST(CouncilOfflinePack, NothingAvailableReportsDoneOnce)
{
    CouncilPackRig rig;
    Council council;
    // The two ways a document cannot be saved: no id at all, or an id on a document still pending.
    // Both fall into the third count, hence {0, 0, 2}.
    council.documents = {councilPackDocument(std::nullopt, std::nullopt), councilPackDocument(QStringLiteral("creed"), std::nullopt, true)};
    CouncilOfflineStatus status;
    // With no documents to step through, the callback still fires once with 1.0, so a progress
    // display can finish.
    EXPECT_EQ(rig.download(council, &status), QList<double>({1.0}));
    EXPECT_EQ(status, (CouncilOfflineStatus{0, 0, 2}));
    TestSupport::runTask(rig.service.remove(council));
    EXPECT_TRUE(rig.confessions.calls.isEmpty());
    EXPECT_TRUE(rig.letters.calls.isEmpty());
}

TEST(CouncilOfflinePack, SavesOnlyWhatIsMissingWithProgressAfterEveryDocument)
{
    CouncilPackRig rig;
    // Put straight into the set, so the letter is offline from the start and the call log stays
    // empty.
    rig.letters.downloaded.insert(QStringLiteral("letter-b"));
    Council council;
    council.documents = {councilPackDocument(QStringLiteral("creed-a"), std::nullopt),
        councilPackDocument(std::nullopt, QStringLiteral("letter-b")), councilPackDocument(std::nullopt, QStringLiteral("letter-c")),
        councilPackDocument(std::nullopt, QStringLiteral("letter-d"), true)};
    // creed-a, letter-b and letter-c can be saved, letter-b is already there, and the pending
    // letter-d counts only in the last number.
    EXPECT_EQ(rig.service.statusFor(council), (CouncilOfflineStatus{3, 1, 1}));

    CouncilOfflineStatus status;
    const QList<double> progress = rig.download(council, &status);
    ASSERT_EQ(progress.size(), 3);
    // The divisor is the three documents that can be saved. letter-b needs no download but still
    // takes its step to 2/3, while letter-d has none.
    EXPECT_DOUBLE_EQ(progress[0], 1.0 / 3);
    EXPECT_DOUBLE_EQ(progress[1], 2.0 / 3);
    EXPECT_DOUBLE_EQ(progress[2], 1.0);
    EXPECT_EQ(rig.confessions.calls, QStringList({"install creed-a"}));
    EXPECT_EQ(rig.letters.calls, QStringList({"download letter-c"}));
    // The time comes from the rig's fake clock, which shows that the service passes its own
    // clock's milliseconds to the store.
    EXPECT_EQ(rig.letters.times, QList<qint64>({1'700'000'000'000}));
    EXPECT_EQ(status, (CouncilOfflineStatus{3, 3, 1}));
}

TEST(CouncilOfflinePack, FailedSavesStayNotOfflineAndRaiseNothing)
{
    CouncilPackRig rig;
    // Three kinds of failure come before one good document: a confession that throws, a letter
    // that throws and a letter the catalogue lacks. creed-e is last, so it is saved only if the
    // run carries on past them all.
    rig.confessions.failing.insert(QStringLiteral("creed-a"));
    rig.letters.failing.insert(QStringLiteral("letter-b"));
    rig.letters.unknown.insert(QStringLiteral("letter-c"));
    Council council;
    council.documents
        = {councilPackDocument(QStringLiteral("creed-a"), std::nullopt), councilPackDocument(std::nullopt, QStringLiteral("letter-b")),
            councilPackDocument(std::nullopt, QStringLiteral("letter-c")), councilPackDocument(QStringLiteral("creed-e"), std::nullopt)};
    CouncilOfflineStatus status;
    // A failed document still moves the progress on, so four documents give four fractions.
    EXPECT_EQ(rig.download(council, &status).size(), 4);
    EXPECT_EQ(status, (CouncilOfflineStatus{4, 1, 0}));
    // Both letters were tried in one run with one time.
    EXPECT_EQ(rig.letters.times.size(), 2);
    EXPECT_EQ(rig.letters.times[0], rig.letters.times[1]);

    // A failing removal does not stop the next.
    rig.letters.downloaded.insert(QStringLiteral("letter-b"));
    // letter-b is still in `failing`, so its deletion throws. creed-e comes after it in the
    // council, and its removal being logged last proves that the loop went on.
    TestSupport::runTask(rig.service.remove(council));
    EXPECT_EQ(rig.confessions.calls.last(), QStringLiteral("remove creed-e"));
    // The one text still offline is now letter-b, whose deletion was refused; creed-e is gone.
    EXPECT_EQ(rig.service.statusFor(council), (CouncilOfflineStatus{4, 1, 0}));
}

TEST(CouncilOfflinePack, BuiltInTextsStayAndLettersWin)
{
    CouncilPackRig rig;
    rig.confessions.builtIn.insert(QStringLiteral("nicene-creed"));
    Council council;
    council.documents = {councilPackDocument(QStringLiteral("nicene-creed"), std::nullopt),
        councilPackDocument(QStringLiteral("both-doc"), QStringLiteral("both-letter")),
        councilPackDocument(QStringLiteral("pending-doc"), QStringLiteral("pending-letter"), true)};

    EXPECT_TRUE(rig.service.isDocumentOffline(council.documents[0]));
    // The document id of a letter is never asked for.
    rig.confessions.installed.insert(QStringLiteral("both-doc"));
    // The confession text is installed, yet the answer is false: with both ids set, the letter id
    // alone decides.
    EXPECT_FALSE(rig.service.isDocumentOffline(council.documents[1]));
    rig.confessions.installed.clear();
    rig.letters.downloaded.insert(QStringLiteral("pending-letter"));
    // Pending outranks the store: the letter is downloaded, but the document does not count as
    // offline.
    EXPECT_FALSE(rig.service.isDocumentOffline(council.documents[2]));
    EXPECT_EQ(rig.service.statusFor(council), (CouncilOfflineStatus{2, 1, 1}));

    rig.download(council);
    EXPECT_EQ(rig.confessions.calls, QStringList());
    EXPECT_EQ(rig.letters.calls, QStringList({"download both-letter"}));
    EXPECT_EQ(rig.service.statusFor(council), (CouncilOfflineStatus{2, 2, 1}));

    TestSupport::runTask(rig.service.remove(council));
    // The service asks for removal of the built-in text too. It is the library that keeps it, as
    // the status below shows.
    EXPECT_EQ(rig.confessions.calls, QStringList({"remove nicene-creed"}));
    EXPECT_EQ(rig.letters.calls.last(), QStringLiteral("delete both-letter"));
    // The built-in text is still there; the pending letter was left alone.
    EXPECT_EQ(rig.service.statusFor(council), (CouncilOfflineStatus{2, 1, 1}));
    EXPECT_TRUE(rig.letters.downloaded.contains(QStringLiteral("pending-letter")));
}
