#pragma once

#include "utils/errors.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class Clock;
class PreferenceStore;

struct PersonalRecordsStoreDeps
{
    PreferenceStore *prefs = nullptr; // default: the app's store, looked up at each use
    const Clock *clock = nullptr; // default: the wall clock; times ids and creation times
};

// The common body of the user's small personal link stores (hymn links, letter links,
// letter topic tags): one JSON list of records under one per-user key, read whole and
// written whole. The store keeps the namespace it was loaded for and writes only under
// it, so that a change of user never moves one user's records under another's key; a
// link store uploads only while that namespace is the current one.
class PersonalRecordsStore : public QObject
{
    Q_OBJECT

public:
    bool isLoaded() const { return m_loaded; }
    // The namespace of the last load ("" before it).
    const QString &userNamespace() const { return m_namespace; }
    // The full key the store writes: the base key, "_" and userNamespace().
    QString storedKey() const;
    // Whether the store's namespace is still the current one.
    bool isCurrentUser() const;

Q_SIGNALS:
    void changed();

protected:
    PersonalRecordsStore(QString tag, QString baseKey, PersonalRecordsStoreDeps deps, QObject *parent);

    // The object elements of the current user's list (other elements skipped), taking that
    // user's namespace as the store's. None when the key is absent or empty, or when its
    // value is no JSON list (kept aside under its damaged-value key first).
    std::optional<Json> readStoredElements();
    // For a record of the list that does not decode: keeps the stored value aside before
    // the store's next write replaces it.
    void keepUnreadable(const QString &problem);
    // The whole list under storedKey().
    void writeStoredList(const Json &list);
    void setLoaded(bool loaded) { m_loaded = loaded; }

    // The current user's records, each by `Record::fromJson`. A record that does not
    // decode empties the whole list (the stored value kept aside first).
    template<typename Record>
    QList<Record> readStoredRecords()
    {
        QList<Record> records;
        const std::optional<Json> elements = readStoredElements();
        if (!elements) {
            return records;
        }
        try {
            for (const Json &element : *elements) {
                records.append(Record::fromJson(element));
            }
        } catch (const std::exception &error) {
            keepUnreadable(errorMessage(error));
            records.clear();
        }
        return records;
    }
    template<typename Record>
    void writeStoredRecords(const QList<Record> &records)
    {
        Json list = Json::array();
        for (const Record &record : records) {
            list.push_back(record.toJson());
        }
        writeStoredList(list);
    }
    QString newId(const QString &prefix) const;
    QDateTime nowLocal() const;
    const QString &tag() const { return m_tag; }

private:
    PreferenceStore &prefs() const;

    QString m_tag;
    QString m_baseKey;
    PreferenceStore *m_prefs;
    const Clock &m_clock;
    bool m_loaded = false;
    QString m_namespace;
};
