#pragma once

#include "features/topics/application/topic_detail_state.h"
#include "features/topics/domain/topic_detail_rules.h"
#include "models/bible_models.h"
#include "models/letters/letter_library.h"
#include "models/study_records.h"
#include "utils/task.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

class BibleStudyStore;
class TopicScanResultsStore;

// Where a topic's page reads. The two stores are required (the screen gives the app's);
// every other member left out is the app's service.
struct TopicDetailModelDeps
{
    BibleStudyStore *study = nullptr;
    // Null: the topic has no stored scan.
    TopicScanResultsStore *scanResults = nullptr;
    // Null: the app's; installing or removing collections there reloads the tabs.
    LetterStorageService *letterStorage = nullptr;
    HymnStorageService *hymnStorage = nullptr;
    std::function<Task<QList<TopicLetterSummary>>(QString topicId)> letters;
    std::function<Task<QList<TopicHymnSummary>>(QString topicId)> hymns;
    std::function<Task<TopicScriptureSources>(QString topicId)> scripture;
    std::function<Task<LetterLibrary>()> letterLibrary;
    std::function<Task<HymnLibrary>()> hymnCatalogue;
    std::function<Task<QList<TopicLetterSummary>>(QList<TopicScanContentMatch> matches)> scanLetters;
    std::function<Task<QList<TopicHymnSummary>>(QList<TopicScanContentMatch> matches)> scanHymns;
};

// Where a scroll of the page's list stands when it reports.
struct TopicDetailScroll
{
    double pixels = 0;
    double maxExtent = 0;
    // The report of a finished gesture.
    bool ended = false;
};

// What the page does after the edit dialog or a scan has answered.
struct TopicPageStep
{
    enum class Kind { stay, pop, push };
    Kind kind = Kind::stay;
    QString location;

    bool operator==(const TopicPageStep &) const = default;
};
// "deleted" pops, "new:<id>" pushes that topic's page; anything else (a plain save answers
// none) stays, since the page follows the study store.
TopicPageStep topicPageStepAfterEdit(const std::optional<QString> &result);
// A scan saved into another topic pushes its page; into this one it stays (the stored
// result changes and the page follows it).
TopicPageStep topicPageStepAfterScan(const std::optional<QString> &savedTopicId, const QString &thisTopicId);

// One topic's page while it is shown: its letters, hymns and Scripture loaded side by
// side (the last completion wins), the stored scan's letters and hymns fetched again only
// when the scan's time changed, the lists with the scan merged in, the stale-scan rule,
// the tab and its paging. Every answer that arrives after the model went, or for another
// topic or an overtaken scan, is dropped. `changed()` follows every change of its data
// and of the two stores it watches.
class TopicDetailModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPageSize = TopicDetailState::kPageSize;
    // How far from the end of the list a scroll re-arms the paging.
    static constexpr double kRearmDistance = 600;
    inline static const QString kNotFound = QStringLiteral("Topic not found.");
    inline static const QString kNoLetters = QStringLiteral("No letters are tagged with this topic yet.");
    inline static const QString kNoHymns = QStringLiteral("No hymns are tagged with this topic yet.");
    inline static const QString kNoStudies = QStringLiteral("No studies have been assigned this topic yet.");

    TopicDetailModel(QString topicId, TopicDetailModelDeps deps, QObject *parent = nullptr);
    ~TopicDetailModel() override;

    // Watches the letter and hymn storage and starts the three loads.
    void start();
    // Another topic: every field back to its start (the hymn catalogue kept) and the loads
    // again. The same id does nothing.
    void setTopicId(const QString &topicId);
    // Takes the stored scan afresh and starts fetching its matches when its time differs
    // from the one fetched last. Run by every build of the page.
    void syncScan();

    const TopicDetailState &state() const { return *m_state; }
    const QString &topicId() const { return m_state->topicId(); }

    // The first of the user's topics with the id; none: "Topic not found.".
    std::optional<Topic> topic() const;
    QList<BiblePassage> passages() const;

    QSet<QString> scanLetterIds() const;
    QSet<QString> scanHymnIds() const;
    QList<TopicLetterSummary> allLetters() const;
    QList<TopicHymnSummary> allHymns() const;
    // The Scripture with the scan laid over it, made again only when the sources, the
    // letters' references, the scan's time or its letters changed.
    const TopicScriptureSources &mergedScripture() const;
    // Verses on the Scripture tab, the confession proof-texts among them.
    int scriptureCount() const;
    // The confessional proof texts, as loaded: what the quiz button counts.
    int proofTextCount() const { return int(m_state->scripture.confessional.size()); }
    int currentTabTotal() const;
    // The cards the paged tab builds: the shown count, at most its total.
    int shownCardCount() const;
    bool scanStale() const;
    QString scanSubtitle() const { return topicScanSubtitle(m_state->scanResult.has_value()); }

    void selectTab(TopicRelatedTab tab);
    void onScroll(const TopicDetailScroll &scroll);

    // Counters of what the page shows, for views that rebuild only what changed: the
    // letters, hymns, portraits, references, catalogue and scan matches; and the inputs of
    // the merged Scripture.
    quint64 materialRevision() const { return m_materialRevision; }
    quint64 scriptureRevision() const { return m_scriptureRevision; }
    int scriptureMerges() const { return m_merges; }

Q_SIGNALS:
    void changed();

private:
    static Task<> runLetters(QPointer<TopicDetailModel> self, QString topicId);
    static Task<> runHymns(QPointer<TopicDetailModel> self, QString topicId);
    static Task<> runHymnCatalogue(QPointer<TopicDetailModel> self);
    static Task<> runScripture(QPointer<TopicDetailModel> self, QString topicId);
    static Task<> runHydration(QPointer<TopicDetailModel> self, TopicScanResult result);
    static bool current(const QPointer<TopicDetailModel> &self, const QString &topicId);
    qint64 shownScanStamp() const;

    void loadAll();
    void applyChartRefs(const LetterLibrary &library, const QSet<QString> &letterIds);
    void touchMaterial();
    void touchScripture();

    TopicDetailModelDeps m_deps;
    TopicDetailState *m_state;
    quint64 m_materialRevision = 0;
    quint64 m_scriptureRevision = 0;
    mutable std::optional<quint64> m_mergedFor;
    mutable TopicScriptureSources m_merged;
    mutable int m_merges = 0;
    bool m_started = false;
};
