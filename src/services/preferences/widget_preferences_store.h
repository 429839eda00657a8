#pragma once

#include "utils/task.h"

#include <QObject>
#include <QString>

class PreferenceStore;

enum class WidgetContentType { votd, catechism };

QString widgetContentTypeName(WidgetContentType type);

// What the daily surfaces show and which catechism and confession the user follows:
// whether the widget is on, verse of the day or catechism question, its translation, the
// catechism and confession sources and the Lord's-day view. Every key is per user.
class WidgetPreferencesStore : public QObject
{
    Q_OBJECT

public:
    explicit WidgetPreferencesStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    WidgetContentType contentType() const { return m_contentType; }
    QString translationId() const { return m_translationId; }
    QString catechismSourceId() const { return m_catechismSourceId; }
    QString confessionSourceId() const { return m_confessionSourceId; }
    bool lordsDayDisplay() const { return m_lordsDayDisplay; }

    // Reads every key of the current user again (absent or unknown values take their
    // defaults) and notifies once.
    Task<> initialize();

    Task<> setEnabled(bool value);
    Task<> setContentType(WidgetContentType value);
    Task<> setTranslationId(QString value);
    Task<> setCatechismSourceId(QString value);
    Task<> setConfessionSourceId(QString value);
    Task<> setLordsDayDisplay(bool value);

Q_SIGNALS:
    void changed();

private:
    void setString(const char *key, QString &field, const QString &value);
    void setBool(const char *key, bool &field, bool value);

    PreferenceStore &m_prefs;
    bool m_enabled = false;
    WidgetContentType m_contentType = WidgetContentType::votd;
    QString m_translationId = QStringLiteral("kjv");
    QString m_catechismSourceId = QStringLiteral("westminster-shorter-catechism");
    QString m_confessionSourceId = QStringLiteral("westminster-confession");
    bool m_lordsDayDisplay = true;
};
