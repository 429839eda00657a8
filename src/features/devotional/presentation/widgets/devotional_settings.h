#pragma once

#include "utils/task.h"

#include <QList>
#include <QWidget>

class BibleTextSource;
class Clock;
class DevotionalLanguageProvider;
class DevotionalProfileStore;
class QLabel;
class SettingsChoiceRow;
class TranslationStore;

// What the devotional settings read and change; each left out is the app's.
struct DevotionalSettingsDeps
{
    DevotionalProfileStore *profiles = nullptr;
    TranslationStore *translations = nullptr;
    // Loads the text of a translation the language choice switches to.
    BibleTextSource *text = nullptr;
    // When a newly chosen reading plan starts.
    const Clock *clock = nullptr;
    // The sheet's language in scope; only the sheet reads it (one over `profiles` when
    // left out with `profiles` given).
    DevotionalLanguageProvider *language = nullptr;
};

// The user's devotional settings, one row per setting, each opening its picker: the
// translation, the reading depth, where the user stands in faith, Bible familiarity, how
// Scripture is selected and the devotional language. Every choice is saved through the
// profile store's `update`, which also ends a skipped set-up, even for the value already
// chosen; only a language picked again changes nothing. The rows follow the profile and
// the app's translation, and their texts the devotional text family in scope.
class DevotionalSettingsControls : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalSettingsControls(QWidget *parent = nullptr, DevotionalSettingsDeps deps = DevotionalSettingsDeps());

    // The six rows in order.
    QList<SettingsChoiceRow *> rows() const { return m_rows; }
    // Builds the rows again for the profile, the translation and the language in scope.
    void refresh();

    // The rows' flows, for tests that answer the pickers.
    Task<> pickTranslation();
    Task<> pickDepth();
    Task<> pickFaith();
    Task<> pickFamiliarity();
    Task<> pickReadingMode();
    Task<> pickLanguage();

private:
    DevotionalProfileStore &m_profiles;
    TranslationStore &m_translations;
    BibleTextSource &m_text;
    const Clock &m_clock;
    QWidget *m_body = nullptr;
    QList<SettingsChoiceRow *> m_rows;
};

// The content of the devotional settings sheet: the devotional language in scope (kept in
// step with the profile's), "Devotional settings" and the controls, scrolling when the
// sheet is shorter.
class DevotionalSettingsSheetContent : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalSettingsSheetContent(DevotionalSettingsDeps deps = DevotionalSettingsDeps(), QWidget *parent = nullptr);

    QString title() const;
    DevotionalSettingsControls *controls() const { return m_controls; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    void applyLanguage();

    DevotionalLanguageProvider *m_language;
    QWidget *m_body;
    QLabel *m_title;
    DevotionalSettingsControls *m_controls;
};

// Opens the devotional settings on the root navigator of `context`; completes when the
// sheet is dismissed.
Task<> showDevotionalSettingsSheet(QWidget *context, DevotionalSettingsDeps deps = DevotionalSettingsDeps());
