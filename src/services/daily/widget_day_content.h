#pragma once

#include "utils/json.h"

#include <QString>

// What a daily surface shows for one day.
enum class WidgetRenderKind { votd, catechism, lordsDay, sabbathPrep };

QString widgetRenderKindName(WidgetRenderKind kind);

// One day's content, the same record for every surface. Fields a kind does not use are
// empty.
struct WidgetDayContent
{
    QString date; // "yyyy-MM-dd"
    WidgetRenderKind renderKind = WidgetRenderKind::votd;
    QString title;
    QString body;
    QString label;
    QString question;
    QString answer;
    QString source;
    QString deepLink; // an in-app location

    // Every key, in this order: date, renderKind, title, body, label, question, answer,
    // source, deepLink.
    Json toJson() const;

    bool operator==(const WidgetDayContent &) const = default;
};
