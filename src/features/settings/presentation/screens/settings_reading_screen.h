#pragma once

#include <QPointer>
#include <QWidget>

class AppRouter;
class BibleTextSource;
class ChronologyIndex;
class DrawerUtilityScaffold;
class HymnPreferencesStore;
class KeyboardShortcutsSection;
class QSlider;
class QVBoxLayout;
class ReadingPreferencesStore;
class ScreenFactory;
class SettingsPreviewPane;
class SettingsRow;
class TranslationStore;

// "Reading & Text": every display setting of the reader under the pinned live sample
// (the preview pane, 260 px or 34 % of the window's height, whichever is smaller): the
// Bible version, the font size, font and weight, the reader chrome switches, the text
// features with their preset, picture marks and the hymn sheet's zoom, and at the foot
// the keyboard shortcuts of the reader and the window. Any change of the reading, hymn
// or translation store builds the page again, pane included; what a change leaves as it was
// is kept: a new font size or zoom moves only its slider and label, and the pane lays its
// text out again. While a slider is held, only the pane and the labels follow.
class SettingsReadingScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSliderWidth = 180;
    static constexpr double kPaneShare = 0.34;

    struct Deps
    {
        TranslationStore *translations = nullptr;
        // The app's text source when none.
        BibleTextSource *text = nullptr;
        // Where the sheet's copyright notices lead; none leaves them unopened.
        AppRouter *router = nullptr;
        // The app's stores when none.
        ReadingPreferencesStore *reading = nullptr;
        HymnPreferencesStore *hymns = nullptr;
        const ChronologyIndex *chronology = nullptr;
    };

    explicit SettingsReadingScreen(Deps deps, QWidget *parent = nullptr);

    DrawerUtilityScaffold *scaffold() const { return m_scaffold; }
    SettingsPreviewPane *pane() const { return m_pane; }
    SettingsRow *bibleVersionRow() const { return m_versionRow; }
    SettingsRow *fontSizeRow() const { return m_sizeRow; }
    SettingsRow *fontRow() const { return m_fontRow; }
    SettingsRow *zoomRow() const { return m_zoomRow; }
    QSlider *fontSizeSlider() const { return m_sizeSlider; }
    QSlider *zoomSlider() const { return m_zoomSlider; }
    KeyboardShortcutsSection *shortcuts() const { return m_shortcuts; }
    // The list's widgets in order (rows, section headers, selectors).
    QList<QWidget *> listItems() const;
    // The row's trailing text: the abbreviation, or the id in capitals when the table
    // does not know it.
    QString bibleVersionText() const;
    // What the "Bible Version" row shows now.
    QString shownBibleVersion() const;
    // The pane's height for a window `windowHeight` tall.
    static int paneHeightFor(int windowHeight);

    // "Font Size: 17pt", "Music Sheet Zoom: 100%".
    static QString fontSizeTitle(double size);
    static QString zoomTitle(double zoom);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void rebuildPane();
    void rebuildList();
    // Everything the list shows but the two sliders' values and labels.
    QString listedLook() const;
    void followSliders();
    void fitPane();
    void openVersionSheet();
    void openFontSheet();

    Deps m_deps;
    QPointer<TranslationStore> m_store;
    QPointer<ReadingPreferencesStore> m_reading;
    QPointer<HymnPreferencesStore> m_hymns;
    DrawerUtilityScaffold *m_scaffold = nullptr;
    QWidget *m_pinned = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listColumn = nullptr;
    SettingsPreviewPane *m_pane = nullptr;
    SettingsRow *m_versionRow = nullptr;
    SettingsRow *m_sizeRow = nullptr;
    SettingsRow *m_fontRow = nullptr;
    SettingsRow *m_zoomRow = nullptr;
    QSlider *m_sizeSlider = nullptr;
    QSlider *m_zoomSlider = nullptr;
    QPointer<QSlider> m_heldSlider;
    QString m_listedLook;
    KeyboardShortcutsSection *m_shortcuts = nullptr;
    QPointer<QWidget> m_watchedWindow;
};

void registerSettingsReadingScreen(ScreenFactory &screens, TranslationStore &translations);
