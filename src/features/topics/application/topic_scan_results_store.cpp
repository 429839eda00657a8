#include "features/topics/application/topic_scan_results_store.h"

TopicScanResultsStore::TopicScanResultsStore(PreferenceStore *prefs, QObject *parent)
    : PerUserJsonStore(QStringLiteral("TopicScanResultsStore"), {QStringLiteral("topic_scan_results_v1")}, Reads::once, prefs, parent)
{ }
