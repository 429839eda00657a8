#pragma once

#include "utils/task.h"

#include <QWidget>

class PathsSettings;
class SettingsChoiceRow;

// The paths language as a settings row: "Language" with "English" or "Español"; a tap opens
// the two languages in an option sheet with a note on what Spanish changes. A pick goes to
// the settings, the current language included; dismissing changes nothing.
class PathsLanguageRow : public QWidget
{
    Q_OBJECT

public:
    explicit PathsLanguageRow(PathsSettings &settings, QWidget *parent = nullptr);

    SettingsChoiceRow *row() const { return m_row; }
    // The tap's flow, for tests that answer the sheet.
    Task<> pick();

private:
    void rebuild();

    PathsSettings &m_settings;
    SettingsChoiceRow *m_row = nullptr;
};
