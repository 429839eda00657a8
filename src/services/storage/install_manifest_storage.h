#pragma once

#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

class PreferenceStore;

// The install manifest of one kind of downloaded content, kept device-wide under one
// preference key as a JSON list of entries ({"id", "path", ...}). Loading moves the
// absolute paths recorded under an earlier documents folder onto the current one (the
// kind's folder name is the marker), drops the entries whose files are gone, and saves
// the manifest when either changed it; every change notifies.
class InstallManifestStorage : public QObject
{
    Q_OBJECT

public:
    // Left out, `prefs` is the app's store, looked up at each use.
    InstallManifestStorage(QString manifestKey, QString folderMarker, PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    const QString &manifestKey() const { return m_key; }
    // Reads the manifest (an empty list when missing or unreadable).
    QCoro::Task<> initialize();
    const QList<Json> &entries() const { return m_entries; }

Q_SIGNALS:
    void changed();

private:
    PreferenceStore &prefs() const;

    QString m_key;
    QString m_marker;
    PreferenceStore *m_prefs;
    QList<Json> m_entries;
};
