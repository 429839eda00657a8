#pragma once

#include <QString>

class BibleTelemetry;
class QObject;

// What a reader sheet reports of itself: the panel it shows from the moment it opens, each
// panel it switches to, and that it is gone when it closes. A sheet holds one for its
// lifetime.
class DrawerPanelTelemetry
{
public:
    DrawerPanelTelemetry(BibleTelemetry &telemetry, const QObject *sheet, const QString &kind);
    ~DrawerPanelTelemetry();
    DrawerPanelTelemetry(const DrawerPanelTelemetry &) = delete;
    DrawerPanelTelemetry &operator=(const DrawerPanelTelemetry &) = delete;

    void showPanel(const QString &kind);

private:
    BibleTelemetry &m_telemetry;
    const QObject *m_sheet;
};
