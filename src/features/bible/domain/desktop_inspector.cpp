/*
 * Builds the keys that tell one inspector content from another, and the bottom inset of its
 * surface. Each scope has its own prefix, so a word and a verse with the same id get different
 * keys.
 */
#include "features/bible/domain/desktop_inspector.h"

#include <algorithm>

QString inspectorSwitcherKey(std::optional<DesktopInspectorScope> scope, const std::optional<QString> &wordStudyKey,
    const std::optional<QString> &sourcesVerseId, const std::optional<QString> &bookId, std::optional<int> chapter)
{
    if (!scope) {
        return QStringLiteral("closed");
    }
    switch (*scope) {
    case DesktopInspectorScope::wordStudy:
        return QStringLiteral("word|") + wordStudyKey.value_or(QStringLiteral("none"));
    case DesktopInspectorScope::sources:
        return QStringLiteral("sources|") + sourcesVerseId.value_or(QStringLiteral("none"));
    case DesktopInspectorScope::insights:
        // Missing parts stay blank but the separators remain: no book and no chapter gives
        // "insights||".
        return QStringLiteral("insights|") + bookId.value_or(QString()) + QLatin1Char('|')
            + (chapter ? QString::number(*chapter) : QString());
    }
    return QStringLiteral("closed");
}

QString inspectorInsightsKey(const QString &bookId, std::optional<int> chapter)
{
    return QStringLiteral("inspector-insights:") + bookId + QLatin1Char(':')
        + (chapter ? QString::number(*chapter) : QStringLiteral("book"));
}

InspectorSurfaceInsets inspectorSurfaceInsets(InspectorSurfaceMode mode, double systemBottomInset, double bottomInsetAdjust)
{
    InspectorSurfaceInsets insets;
    if (mode == InspectorSurfaceMode::bottomSheet) {
        // A negative adjustment can use up the room but not go below zero: 0 + 20 - 30 gives 0.
        // Other modes keep the default insets.
        insets.bottom = std::max(0.0, systemBottomInset + 20.0 + bottomInsetAdjust);
    }
    return insets;
}
