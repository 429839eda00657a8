#pragma once

#include "features/topics/domain/topic_scan_result.h"
#include "features/topics/domain/topic_scan_scope.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class BibleCanon;
class SupabaseClient;

// Asks the caller to stop a scan between two requests.
class TopicScanCancelToken
{
public:
    bool cancelled() const { return m_cancelled; }
    void cancel() { m_cancelled = true; }

private:
    bool m_cancelled = false;
};

// One snapshot of a running scan.
struct TopicScanProgress
{
    int completed = 0; // requests finished, failed ones included
    int total = 0;
    QString stepLabel; // the request being worked on, "Done" in the last snapshot
    int verseCount = 0;
    int letterCount = 0;
    int hymnCount = 0;
    QStringList recent; // newest first, at most 8 lines
};

// The outcome of a scan run.
struct TopicScanRun
{
    TopicScanResult result; // topic id "" until it is saved
    TopicScanCoverage coverage;
    bool complete = false; // not cancelled, no failure, every request finished
    int failedCount = 0;
};

// The backend refused a scan request because nobody is signed in: it ends the run.
class AiSignedOutRefused : public StateError
{
public:
    AiSignedOutRefused();
};

// What a run gathers: verses by key, letters and hymns by id, each in first-seen order, a
// repeated key replacing the value in its place.
struct TopicScanGathered
{
    QStringList verseKeys;
    QHash<QString, TopicScanVerse> verses;
    QStringList letterIds;
    QHash<QString, TopicScanContentMatch> letters;
    QStringList hymnIds;
    QHash<QString, TopicScanContentMatch> hymns;

    void putVerse(const TopicScanVerse &verse);
    void putLetter(const TopicScanContentMatch &match);
    void putHymn(const TopicScanContentMatch &match);
};

// What the requests whose replies were gathered covered.
struct TopicScanCoverageTally
{
    QSet<QString> bookIds;
    int letterPartsDone = 0;
    int hymnPartsDone = 0;
};

// One request of a scan: a canon division of the Bible, or a chunk of 150 letters or hymns.
class TopicScanRequest
{
public:
    virtual ~TopicScanRequest() = default;
    // The AI request kind: "topic_scan_bible", "topic_scan_letters", "topic_scan_hymns".
    virtual QString kind() const = 0;
    // Shown in progress: "Bible · Pauline Epistles", "Hymns · part 2".
    virtual QString label() const = 0;
    // The body sent to "ai-generate" for the (trimmed) name and definition.
    virtual Json body(const QString &name, const QString &definition) const = 0;
    // Takes this request's matches out of the reply's output into the maps; a match value
    // of the wrong type throws, keeping the matches added before it.
    virtual void collect(const Json &output, TopicScanGathered &gathered, const BibleCanon &canon) const = 0;
    virtual void markCovered(TopicScanCoverageTally &tally) const = 0;

    // The objects of the output's "matches" list; none when it is no list.
    static QList<Json> matchesOf(const Json &output);
};

class TopicBibleScanRequest : public TopicScanRequest
{
public:
    TopicBibleScanRequest(BibleCanonDivision division, QStringList bookIds);

    BibleCanonDivision division() const { return m_division; }
    const QStringList &bookIds() const { return m_bookIds; }

    QString kind() const override { return QStringLiteral("topic_scan_bible"); }
    QString label() const override;
    Json body(const QString &name, const QString &definition) const override;
    void collect(const Json &output, TopicScanGathered &gathered, const BibleCanon &canon) const override;
    void markCovered(TopicScanCoverageTally &tally) const override;

private:
    BibleCanonDivision m_division;
    QStringList m_bookIds;
};

class TopicCatalogScanRequest : public TopicScanRequest
{
public:
    static inline const QString kLettersKind = QStringLiteral("topic_scan_letters");
    static inline const QString kHymnsKind = QStringLiteral("topic_scan_hymns");

    // `kind` is kLettersKind (title "Letters") or kHymnsKind (title "Hymns").
    TopicCatalogScanRequest(QString kind, int chunkIndex, QStringList traditions);

    int chunkIndex() const { return m_chunkIndex; }
    const QStringList &traditions() const { return m_traditions; }
    QString title() const;

    QString kind() const override { return m_kind; }
    QString label() const override;
    Json body(const QString &name, const QString &definition) const override;
    void collect(const Json &output, TopicScanGathered &gathered, const BibleCanon &canon) const override;
    void markCovered(TopicScanCoverageTally &tally) const override;

private:
    QString m_kind;
    int m_chunkIndex = 0;
    QStringList m_traditions;
};

using TopicScanRequestList = QList<std::shared_ptr<const TopicScanRequest>>;

// Runs an AI topic scan: the scope cut into requests sent one after another to
// "ai-generate", progress reported before and after each, a stop honoured between two.
// Holds nothing between runs. The topic's name and definition go only into the request
// bodies; failures are logged by their message alone.
class TopicScanService
{
public:
    static constexpr int kChunkSize = 150;
    static constexpr int kMaxLetters = 450;
    static constexpr int kRecentLines = 8;
    static inline const QString kSignedOutMessage = QStringLiteral("Sign in to scan topics with AI.");

    struct Deps
    {
        // Default: the process's backend client.
        SupabaseClient *client = nullptr;
        // Default: BibleCanon::instance().
        BibleCanon *canon = nullptr;
    };

    static TopicScanService &instance();
    TopicScanService();
    explicit TopicScanService(Deps deps);

    // 0 for none; else one per 150, at most three.
    static int letterChunkCount(int lettersInScope);
    // 0 for none; else one per 150.
    static int hymnChunkCount(int hymnsInScope);
    static int estimateRequests(const TopicScanScope &scope, const TopicScanCatalogInfo &catalog);
    // Bible requests by division in canon order, then letter chunks, then hymn chunks.
    static TopicScanRequestList buildRequests(const TopicScanScope &scope, const TopicScanCatalogInfo &catalog);

    // Fails with kSignedOutMessage when the backend refuses a request for want of a sign-in.
    Task<TopicScanRun> runScan(std::shared_ptr<TopicScanCancelToken> token, TopicScanCatalogInfo catalog, QString definition,
        QString name, std::function<void(const TopicScanProgress &)> onProgress, TopicScanScope scope);

    // The feed after a request: up to three "Book C:V" lines of its new verses, "+N more
    // verses", "+N letter match(es)", "+N hymn match(es)", put in front, cut to 8.
    static QStringList noteRecent(QStringList recent, const TopicScanGathered &gathered, const QSet<QString> &keysBefore, int newLetters,
        int newHymns, const BibleCanon &canon);

private:
    Deps m_deps;
};
