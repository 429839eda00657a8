/*
 * Maps the page's tabs to their labels and section keys and back, and answers small questions of
 * wording and geometry for its sections. The lookup from key to tab is derived from the tab lists,
 * so those lists decide where a section belongs. The flat key list is written out separately and
 * has to be kept in step by hand.
 */
#include "features/insights/domain/insights_tab.h"

#include <algorithm>

namespace InsightsTabs {

QList<InsightsTab> all()
{
    return {InsightsTab::words, InsightsTab::themes, InsightsTab::atlas, InsightsTab::text};
}

QString label(InsightsTab tab)
{
    switch (tab) {
    case InsightsTab::words:
        return QStringLiteral("Words");
    case InsightsTab::themes:
        return QStringLiteral("Themes");
    case InsightsTab::atlas:
        return QStringLiteral("Atlas");
    case InsightsTab::text:
        // Leaves the switch for the return below it, which also gives the function a value on
        // every path.
        break;
    }
    return QStringLiteral("Text");
}

QStringList sections(InsightsTab tab)
{
    switch (tab) {
    case InsightsTab::words:
        return {QStringLiteral("frequency"), QStringLiteral("terms"), QStringLiteral("style")};
    case InsightsTab::themes:
        return {QStringLiteral("topics"), QStringLiteral("verses"), QStringLiteral("coverage")};
    case InsightsTab::atlas:
        return {QStringLiteral("places"), QStringLiteral("synchronism"), QStringLiteral("patriarch")};
    case InsightsTab::text:
        break;
    }
    return {QStringLiteral("editions"), QStringLiteral("witness_map")};
}

std::optional<InsightsTab> of(const QString &sectionKey)
{
    for (InsightsTab tab : all()) {
        if (sections(tab).contains(sectionKey)) {
            return tab;
        }
    }
    return std::nullopt;
}

QStringList sectionKeys()
{
    // The order differs from that of the tabs joined together, so this list cannot simply be built
    // from sections().
    return {QStringLiteral("frequency"), QStringLiteral("places"), QStringLiteral("terms"), QStringLiteral("style"),
        QStringLiteral("topics"), QStringLiteral("verses"), QStringLiteral("coverage"), QStringLiteral("editions"),
        QStringLiteral("synchronism"), QStringLiteral("patriarch"), QStringLiteral("witness_map")};
}

} // namespace InsightsTabs

QString insightsTitleCase(const QString &bookId)
{
    QStringList words;
    for (const QString &piece : bookId.split(QLatin1Char('-'))) {
        words.append(piece.left(1).toUpper() + piece.mid(1));
    }
    return words.join(QLatin1Char(' '));
}

QString insightsScopeLabel(bool wholeBook, int chapterCount, const QString &title, int chapter)
{
    return wholeBook ? QString::number(chapterCount) + QStringLiteral(" chapters") : title + QLatin1Char(' ') + QString::number(chapter);
}

bool insightsSectionSeen(const QRectF &section, const QRectF &viewport)
{
    const double top = std::max(section.top(), viewport.top());
    const double bottom = std::min(section.bottom(), viewport.bottom());
    // Without overlap the difference is negative, and the limit turns it into 0. Only vertical
    // extent is measured.
    const double inside = std::max(0.0, bottom - top);
    // Taking the smaller height lets a section taller than the screen count: at 1000 in a viewport
    // of 600, 300 visible are enough.
    return inside >= std::min(section.height(), viewport.height()) / 2;
}

bool insightsSectionTouched(const QRectF &section, const QPointF &point)
{
    return point.x() >= section.left() && point.x() < section.right() && point.y() >= section.top() && point.y() < section.bottom();
}
