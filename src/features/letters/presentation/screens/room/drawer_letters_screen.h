#pragma once

#include "features/letters/application/letters_room_controller.h"
#include "features/letters/domain/letters_room_rules.h"
#include "features/letters/presentation/screens/room/letters_authors_view.h"
#include "features/letters/presentation/screens/room/letters_landing.h"
#include "features/letters/presentation/screens/room/letters_timeline_view.h"
#include "features/letters/presentation/screens/room/letters_topics_view.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class AllLettersView;
class BottomNavVisibilityStore;
class LettersFilterButton;
class QLineEdit;
class QStackedLayout;
class QVBoxLayout;
class ScreenFactory;

struct DrawerLettersScreenDeps
{
    LettersRoomDeps room;
    BottomNavVisibilityStore *bottomNav = nullptr;
};

// The letters room ("/letters"): the page header "Letters" over the search row (the field
// "Search by title or author" and the filter button) and the body of the current view.
// While the library loads it shows a progress ring; a load that fails or gives no letter
// asks for an install ("No letters installed", "Open Library" opens the catalogue). It
// keeps nothing between visits.
class DrawerLettersScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNoMatch = QStringLiteral("No letters match the current filter.");
    static inline const QString kSearchHint = QStringLiteral("Search by title or author");

    explicit DrawerLettersScreen(DrawerLettersScreenDeps deps = {}, QWidget *parent = nullptr);
    ~DrawerLettersScreen() override;

    static void registerScreen(ScreenFactory &screens);

    LettersRoomController &room() { return *m_room; }
    QLineEdit *searchField() const { return m_field; }
    LettersFilterButton *filterButton() const { return m_filterButton; }
    // The body shown now; the All list while it is that body, else null.
    QWidget *body() const { return m_body; }
    AllLettersView *allLettersView() const;
    // The Authors and Timeline views while they are the body, else null.
    LettersAuthorsView *authorsView() const { return m_bodyKind == LettersRoomBody::authors ? m_authorsView.data() : nullptr; }
    LettersTimelineView *timelineView() const { return m_bodyKind == LettersRoomBody::timeline ? m_timelineView.data() : nullptr; }
    LettersTopicsView *topicsView() const { return m_bodyKind == LettersRoomBody::topics ? m_topicsView.data() : nullptr; }
    LettersLandingHeader *landingHeader() const { return m_bodyKind == LettersRoomBody::landing ? m_landing.data() : nullptr; }
    LettersFocusedTopicList *focusedTopicList() const
    {
        return m_bodyKind == LettersRoomBody::focusedTopic ? m_focusedList.data() : nullptr;
    }
    LettersRoomBody bodyKind() const { return m_bodyKind; }
    // Whether the install-required state, the loading ring or the browse area shows.
    bool showsInstallRequired() const;
    bool showsLoading() const;

    // Opens the filters sheet, as the filter button does.
    void openFilters();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void showBody(LettersRoomBody kind, const LettersRoomDerived &derived);
    LettersTimelineView::Input timelineInput(const LettersRoomDerived &derived) const;
    LettersFocusedTopicList::Input focusedInput(const LettersRoomDerived &derived) const;
    QWidget *buildLanding();
    QString landingSignature() const;

    DrawerLettersScreenDeps m_deps;
    LettersRoomController *m_room;
    QStackedLayout *m_pages = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_installPage = nullptr;
    QWidget *m_browsePage = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QLineEdit *m_field = nullptr;
    LettersFilterButton *m_filterButton = nullptr;
    AllLettersView *m_allView = nullptr;
    QPointer<QWidget> m_body;
    QPointer<LettersAuthorsView> m_authorsView;
    QPointer<LettersTimelineView> m_timelineView;
    QPointer<LettersTopicsView> m_topicsView;
    QPointer<LettersFocusedTopicList> m_focusedList;
    QPointer<LettersLandingHeader> m_landing;
    QString m_landingSignature;
    LettersRoomBody m_bodyKind = LettersRoomBody::allList;
    QStringList m_traditions;
    QHash<QString, int> m_traditionCounts;
};
