#pragma once

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "shared/state/per_user_json_store.h"
#include "utils/errors.h"
#include "utils/json.h"

#include <QList>
#include <QString>

// The records of a personal letter store's list value (`Record::fromJson` of each
// element). A value that is no list, or a record that fails, keeps what was read before
// it and keeps the stored text aside under its damaged-value key.
template<typename Record>
QList<Record> decodePersonalLetterRecords(const Json &value, PreferenceStore &prefs, const QString &baseKey, const QString &tag)
{
    QList<Record> records;
    if (value.is_null()) {
        return records;
    }
    QString problem;
    if (!value.is_array()) {
        problem = QStringLiteral("expected a JSON list");
    } else {
        try {
            for (const Json &element : value) {
                records.append(Record::fromJson(element));
            }
        } catch (const std::exception &error) {
            problem = errorMessage(error);
        }
    }
    if (!problem.isEmpty()) {
        PerUserJsonStore::keepDamagedValue(prefs, UserSession::key(baseKey), tag, problem);
    }
    return records;
}
