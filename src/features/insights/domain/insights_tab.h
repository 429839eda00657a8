#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

// The four tabs of the insights page, in their order.
enum class InsightsTab { words, themes, atlas, text };

namespace InsightsTabs {

QList<InsightsTab> all();
// "Words", "Themes", "Atlas", "Text".
QString label(InsightsTab tab);
// The section keys the tab shows, in display order.
QStringList sections(InsightsTab tab);
// The first tab whose sections hold the key; none for a key no tab shows.
std::optional<InsightsTab> of(const QString &sectionKey);
// Every section key, in the order the page makes their identities.
QStringList sectionKeys();

} // namespace InsightsTabs

// The book id read as a title while the canon loads: pieces between "-" with their first
// letter upper-cased, joined by spaces ("1-kings" -> "1 Kings").
QString insightsTitleCase(const QString &bookId);

// The cards' caption: "<count> chapters" for the whole book, else "<title> <chapter>".
QString insightsScopeLabel(bool wholeBook, int chapterCount, const QString &title, int chapter);

// A section counts as seen when the part of it inside the viewport is at least half as tall
// as the smaller of the section and the viewport.
bool insightsSectionSeen(const QRectF &section, const QRectF &viewport);

// Whether a touch lies in a section: left and top edges inside, right and bottom outside.
bool insightsSectionTouched(const QRectF &section, const QPointF &point);
