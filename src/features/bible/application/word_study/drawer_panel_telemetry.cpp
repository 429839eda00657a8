/*
 * Reports panels through a telemetry reference and a sheet pointer stored at construction, so all
 * reports name the same sheet.
 */
#include "features/bible/application/word_study/drawer_panel_telemetry.h"

#include "features/bible/application/bible_telemetry.h"

DrawerPanelTelemetry::DrawerPanelTelemetry(BibleTelemetry &telemetry, const QObject *sheet, const QString &kind)
    : m_telemetry(telemetry)
    , m_sheet(sheet)
{
    m_telemetry.panelShown(m_sheet, kind);
}

DrawerPanelTelemetry::~DrawerPanelTelemetry()
{
    // The telemetry object must outlive this one, because the destructor still calls it.
    m_telemetry.panelHidden(m_sheet);
}

void DrawerPanelTelemetry::showPanel(const QString &kind)
{
    m_telemetry.panelShown(m_sheet, kind);
}
