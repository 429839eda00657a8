#pragma once

#include <QPointer>
#include <QWidget>

class AppRouter;
class BibleTextSource;
class KeyboardShortcutsSection;
class QVBoxLayout;
class SettingsChoiceRow;
class ScreenFactory;
class TranslationStore;

// Stand-in: "Reading & Text" with its first row only, "Bible Version", which shows the
// main translation's abbreviation and opens the translation sheet, and below the rows the
// keyboard shortcuts of the reader and the window. The settings subsystem's screen adds
// the font, chrome and text-feature rows and the preview pane.
class SettingsReadingScreen : public QWidget
{
    Q_OBJECT

public:
    struct Deps
    {
        TranslationStore *translations = nullptr;
        // The app's text source when none.
        BibleTextSource *text = nullptr;
        // Where the sheet's copyright notices lead; none leaves them unopened.
        AppRouter *router = nullptr;
    };

    explicit SettingsReadingScreen(Deps deps, QWidget *parent = nullptr);

    SettingsChoiceRow *bibleVersionRow() const { return m_versionRow; }
    KeyboardShortcutsSection *shortcuts() const { return m_shortcuts; }
    // The row's trailing text: the abbreviation, or the id in capitals when the table
    // does not know it.
    QString bibleVersionText() const;

private:
    void rebuild();
    void openVersionSheet();

    Deps m_deps;
    QPointer<TranslationStore> m_store;
    QVBoxLayout *m_column = nullptr;
    SettingsChoiceRow *m_versionRow = nullptr;
    KeyboardShortcutsSection *m_shortcuts = nullptr;
};

void registerSettingsReadingScreen(ScreenFactory &screens, TranslationStore &translations);
