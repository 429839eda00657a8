/*
 * Writes one day's content as JSON, with the kind as a name, so reordering the enumerators does
 * not change the output.
 */
#include "services/daily/widget_day_content.h"

QString widgetRenderKindName(WidgetRenderKind kind)
{
    // Without a default case compilers can warn about an unhandled new kind; the return after the
    // switch serves only values outside the enumerators.
    switch (kind) {
    case WidgetRenderKind::votd:
        return QStringLiteral("votd");
    case WidgetRenderKind::catechism:
        return QStringLiteral("catechism");
    case WidgetRenderKind::lordsDay:
        return QStringLiteral("lordsDay");
    case WidgetRenderKind::sabbathPrep:
        return QStringLiteral("sabbathPrep");
    }
    return QStringLiteral("votd");
}

Json WidgetDayContent::toJson() const
{
    return Json{{"date", ss(date)}, {"renderKind", ss(widgetRenderKindName(renderKind))}, {"title", ss(title)}, {"body", ss(body)},
        {"label", ss(label)}, {"question", ss(question)}, {"answer", ss(answer)}, {"source", ss(source)}, {"deepLink", ss(deepLink)}};
}
