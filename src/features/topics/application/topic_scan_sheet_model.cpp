/*
 * Holds the state behind a topic scan sheet and moves it from config through running to summary.
 * start() hands the trimmed inputs to the runScan dependency and keeps the returned run;
 * saveResults() writes the topic first, because the result is stored under its id. The coroutines
 * may resume after the model is gone, so they hold a QPointer to it and check that before touching
 * a member again. A failed scan or save returns the model to a state that allows another try.
 */
#include "features/topics/application/topic_scan_sheet_model.h"

#include "features/topics/application/topic_scan_catalog_info_loader.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/domain/topic_scan_config_rules.h"
#include "services/study/bible_study_store.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QPointer>

TopicScanSheetModel::TopicScanSheetModel(QString name, QString definition, std::optional<Topic> sourceTopic, Deps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_source(std::move(sourceTopic))
    , m_name(std::move(name))
    , m_definition(std::move(definition))
{
    // A missing function falls back to the shared service or loader. The study and results stores
    // get no fallback here, and saveResults() uses them unchecked.
    if (!m_deps.runScan) {
        m_deps.runScan = [](std::shared_ptr<TopicScanCancelToken> token, TopicScanCatalogInfo catalog, QString definition, QString name,
                             std::function<void(const TopicScanProgress &)> onProgress, TopicScanScope scope) {
            return TopicScanService::instance().runScan(
                std::move(token), std::move(catalog), std::move(definition), std::move(name), std::move(onProgress), std::move(scope));
        };
    }
    if (!m_deps.loadContext) {
        m_deps.loadContext = [] { return loadTopicScanContext(); };
    }
}

TopicScanSheetModel::~TopicScanSheetModel()
{
    // A run in flight goes on without the model; cancelling lets it stop before its next request.
    if (m_token) {
        m_token->cancel();
    }
}

void TopicScanSheetModel::loadCatalog()
{
    fireAndForget(loadCatalogNow(), QStringLiteral("TopicScanSheet"));
}

Task<> TopicScanSheetModel::loadCatalogNow()
{
    const QPointer<TopicScanSheetModel> self(this);
    auto loading = m_deps.loadContext();
    // If loading throws, the info held before stays as it was; with none, estimate() returns no
    // value.
    const TopicScanCatalogInfo info = co_await loading;
    if (!self) {
        co_return;
    }
    m_catalogInfo = info;
    Q_EMIT changed();
}

void TopicScanSheetModel::setScope(const TopicScanScope &scope)
{
    // An equal value ends here, so a listener that writes its value back on changed() doesn't
    // loop.
    if (scope == m_scope) {
        return;
    }
    m_scope = scope;
    Q_EMIT changed();
}

void TopicScanSheetModel::setName(const QString &name)
{
    if (name == m_name) {
        return;
    }
    m_name = name;
    Q_EMIT changed();
}

void TopicScanSheetModel::setDefinition(const QString &definition)
{
    // No signal: neither canStart() nor estimate() reads the definition.
    m_definition = definition;
}

bool TopicScanSheetModel::scanInPlace() const
{
    return m_source && m_source->isCustom;
}

std::optional<int> TopicScanSheetModel::estimate() const
{
    if (!m_catalogInfo) {
        return std::nullopt;
    }
    return TopicScanService::estimateRequests(m_scope, *m_catalogInfo);
}

bool TopicScanSheetModel::canStart() const
{
    return m_phase == Phase::config && TopicScanConfigRules::startEnabled(m_scope, m_catalogInfo.has_value(), m_name);
}

int TopicScanSheetModel::matchCount() const
{
    return m_run ? m_run->result.matchCount() : 0;
}

Task<> TopicScanSheetModel::start()
{
    if (!canStart()) {
        co_return;
    }
    const QPointer<TopicScanSheetModel> self(this);
    auto token = std::make_shared<TopicScanCancelToken>();
    // Set before the signal and the first await, so a second start() meanwhile finds canStart()
    // false.
    m_phase = Phase::running;
    m_token = token;
    m_progress.reset();
    Q_EMIT changed();
    // The run may outlive the sheet: its reports reach the model only while it lives.
    std::function<void(const TopicScanProgress &)> onProgress = [self](const TopicScanProgress &progress) {
        if (!self) {
            return;
        }
        self->m_progress = progress;
        Q_EMIT self->progressChanged();
    };
    try {
        // The token is shared with m_token, which is how stop() and the destructor reach the run.
        auto running = m_deps.runScan(
            token, *m_catalogInfo, m_definition.trimmed(), m_name.trimmed(), std::move(onProgress), TopicScanScope(m_scope));
        TopicScanRun run = co_await running;
        if (!self) {
            co_return;
        }
        m_run = std::move(run);
        m_phase = Phase::summary;
        Q_EMIT changed();
    } catch (const std::exception &error) {
        // A sign-in refusal in the middle of a scan arrives here too; no partial run is kept, and
        // being back in config lets start() be called again.
        if (!self) {
            co_return;
        }
        m_phase = Phase::config;
        Q_EMIT changed();
        Q_EMIT startFailed(QStringLiteral("Scan couldn't start: ") + errorMessage(error));
    }
}

Task<> TopicScanSheetModel::saveResults()
{
    if (!m_run || m_saving) {
        co_return;
    }
    const QPointer<TopicScanSheetModel> self(this);
    m_saving = true;
    Q_EMIT changed();
    const QString name = m_name.trimmed();
    const QString definition = m_definition.trimmed();
    // Copies and plain pointers are taken before the first await, so the save can finish when the
    // model is destroyed meanwhile; the two stores have to outlive it.
    const TopicScanRun run = *m_run;
    BibleStudyStore *study = m_deps.study;
    TopicScanResultsStore *results = m_deps.results;
    try {
        QString topicId;
        // Only a custom source topic is itself updated; saving from another source adds a new
        // topic in that source's colour.
        if (scanInPlace()) {
            topicId = m_source->id;
            auto updating = study->updateTopic(topicId, {.name = name, .color = m_source->color, .description = definition});
            co_await updating;
        } else if (m_createdTopicId) {
            // The topic of the attempt whose result failed to store: a second add would
            // leave two topics of one name.
            topicId = *m_createdTopicId;
            auto updating = study->updateTopic(topicId,
                {.name = name, .color = std::nullopt, .description = definition.isEmpty() ? std::nullopt : std::optional(definition)});
            co_await updating;
        } else {
            const QString color = m_source ? m_source->color : kNewTopicColor;
            auto adding = study->addTopic(name, color, definition.isEmpty() ? std::nullopt : std::optional(definition));
            const Topic topic = co_await adding;
            topicId = topic.id;
            if (self) {
                m_createdTopicId = topicId;
            }
        }
        auto saving = results->save(run.result.copyWith(topicId), run.coverage);
        co_await saving;
        if (!self) {
            co_return;
        }
        // m_saving stays true after success, so a later call returns at once and stores nothing
        // twice.
        Q_EMIT saved(topicId);
    } catch (const std::exception &error) {
        if (!self) {
            co_return;
        }
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT saveFailed(QStringLiteral("Couldn't save the topic: ") + errorMessage(error));
    }
}

void TopicScanSheetModel::stop()
{
    // The phase stays running until the request in flight has ended; the run then comes back with
    // what it gathered, and start() moves on to summary.
    if (m_token) {
        m_token->cancel();
    }
}

TopicScanSheetModel::BlockedPop TopicScanSheetModel::blockedPop() const
{
    if (m_phase == Phase::running) {
        return BlockedPop::confirmAbandon;
    }
    // Zero matches covers config, where no run exists yet, as well as a finished scan that found
    // nothing.
    return matchCount() > 0 ? BlockedPop::confirmDiscard : BlockedPop::close;
}
