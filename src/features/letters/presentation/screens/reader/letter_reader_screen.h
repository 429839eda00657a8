#pragma once

#include "features/letters/application/letter_reader_data.h"
#include "features/letters/presentation/screens/reader/letter_reader_body.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BottomNavVisibilityStore;
class DrawerUtilityScaffold;
class LetterIndexRail;
class LetterReaderMobileScaffold;
class LetterReaderRowSource;
class ReaderScrollView;
class ReadingPreferencesStore;
class Router;
class ScreenFactory;
class TickerProvider;

// One historical letter in full at "/letters/:id": found among the installed letters, else
// in the online catalogue, remembered among the recently viewed, shown under its masthead
// section by section in the reading font and size, with the credits under it. On the
// desktop shell a drawer page "Letter" with the index rail of its anchors beside the text;
// on a narrow window the floating app bar, the quick scroller, "Contents" and back-to-top.
class LetterReaderScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kDesktopRightPad = 264.0;
    static constexpr double kNarrowEndGap = 96.0;

    struct Deps
    {
        QString letterId;
        // The app's services and stores unless given.
        std::optional<LetterReaderLoadSteps> steps;
        ReadingPreferencesStore *reading = nullptr;
        BottomNavVisibilityStore *navStore = nullptr;
        Router *navigation = nullptr;
        TickerProvider *ticker = nullptr;
    };

    explicit LetterReaderScreen(Deps deps, QWidget *parent = nullptr);
    ~LetterReaderScreen() override;

    static void registerScreen(ScreenFactory &screens);

    bool isLoaded() const { return m_loaded; }
    const std::optional<LetterReaderData> &data() const { return m_data; }
    const std::optional<LetterReaderAnchors> &anchors() const { return m_anchors; }
    ReaderScrollView *page() const { return m_page; }
    bool isDesktopLayout() const { return m_desktop; }
    DrawerUtilityScaffold *desktopScaffold() const { return m_desktopScaffold; }
    LetterReaderMobileScaffold *mobileScaffold() const { return m_mobileScaffold; }
    LetterIndexRail *rail() const { return m_rail; }
    // How many times the page's rows were made (a load, a new reading style, a new layout).
    int rowBuilds() const { return m_rowBuilds; }
    // What the user's reading style is now.
    LetterReadingStyle readingStyle() const;
    // What the page shows in place of the text, if anything ("Letter not found…").
    QString shownMessage() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> load();
    void buildFrame();
    void rebuildRows();
    void onUserScroll() { }

    Deps m_deps;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_loaded = false;
    std::optional<LetterReaderData> m_data;
    std::optional<LetterReaderAnchors> m_anchors;
    std::unique_ptr<LetterReaderRowSource> m_source;
    ReaderScrollView *m_page;
    bool m_desktop = false;
    bool m_framed = false;
    DrawerUtilityScaffold *m_desktopScaffold = nullptr;
    LetterReaderMobileScaffold *m_mobileScaffold = nullptr;
    LetterIndexRail *m_rail = nullptr;
    int m_rowBuilds = 0;
};
