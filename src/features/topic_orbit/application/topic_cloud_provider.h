#pragma once

#include "features/topic_orbit/domain/topic_cloud.h"
#include "models/study_records.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class AssetSource;
class BibleStudyStore;

// The user's topic names as the cloud needs them: id → name (a later topic of the same
// id wins) and a hash of every id and name in order. Two values are equal when the
// hash and the number of names agree, so comparing after every change of the study
// store costs nothing.
struct TopicNames
{
    QHash<QString, QString> names;
    quint64 signature = 0;

    static TopicNames of(const QList<Topic> &topics);
    bool operator==(const TopicNames &other) const { return signature == other.signature && names.size() == other.names.size(); }
};

// What the topics screen reads: loading while the asset loads, the error of the asset's
// read or of the parse, or the cloud.
struct TopicCloudValue
{
    std::shared_ptr<const TopicCloud> cloud;
    std::optional<QString> error;

    bool isLoading() const { return !cloud && !error; }
};

struct TopicCloudProviderDeps
{
    // Default: the process's store (through AppStores) is passed by its maker.
    BibleStudyStore *study = nullptr;
    // Default: AssetSource::instance().
    AssetSource *assets = nullptr;
};

// The topic cloud for the life of the process: the asset is read and decoded once, on
// first use, on the UI loop; the cloud is parsed again only when the user's topic ids or
// names change (a topic added, removed, renamed or moved), never for a new passage or
// note. Every new cloud is a new object.
class TopicCloudProvider : public QObject
{
    Q_OBJECT

public:
    explicit TopicCloudProvider(TopicCloudProviderDeps deps, QObject *parent = nullptr);
    ~TopicCloudProvider() override;

    // The decoded asset object; fails for a missing asset, text that is not JSON or a
    // top level that is not an object. The first call starts the read.
    SharedFuture<std::shared_ptr<const Json>> json();
    // The first call starts the read; `changed` follows each new value.
    const TopicCloudValue &value();
    // How many times the cloud was parsed.
    int parseCount() const { return m_parses; }

Q_SIGNALS:
    void changed();

private:
    Task<std::shared_ptr<const Json>> readAsset();
    Task<> awaitAsset();
    void onStudyChanged();
    void rebuild();

    TopicCloudProviderDeps m_deps;
    QPointer<BibleStudyStore> m_study;
    std::optional<SharedFuture<std::shared_ptr<const Json>>> m_json;
    std::shared_ptr<const Json> m_asset;
    TopicNames m_names;
    TopicCloudValue m_value;
    bool m_started = false;
    int m_parses = 0;
};
