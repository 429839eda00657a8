#pragma once

#include "features/councils/application/council_index.h"
#include "features/councils/application/council_texts.h"
#include "shared/widgets/asset_picture_memo.h"
#include "shared/widgets/press_bounce.h"
#include "utils/async.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class CircularProgress;
class CouncilOfflinePackService;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ScreenFactory;

// The list's 300 px head: the cover picture (the confessions' hero, the desktop one on the
// desktop shell) or the dark-primary to primary gradient, a shade for the white text, and
// in the safe area the back button (when the page can go back) or the menu button, then
// the serif title over the subtitle.
class CouncilsHero : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 300;

    CouncilsHero(QString title, QString subtitle, QWidget *parent = nullptr);

    static QString picturePath(bool desktopShell);
    QString title() const { return m_titleText; }
    QString subtitle() const { return m_subtitleText; }
    // The back or menu button, made once the hero is shown in its window.
    QWidget *leadingButton() const { return m_leading; }
    bool showsPicture() const { return !m_picture.image().isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLeadingButton();
    void applyInsets();
    void choosePicture();

    QString m_titleText;
    QString m_subtitleText;
    QHBoxLayout *m_top = nullptr;
    QWidget *m_leading = nullptr;
    ShellHeroPicture m_picture{&CouncilsHero::picturePath};
    QPixmap m_face;
};

// One filter pill: fully rounded, filled with primary when selected, else outlined.
class _Pill : public PressableBase
{
    Q_OBJECT

public:
    _Pill(QString label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool selected() const { return m_selected; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    bool m_selected;
};

// The filter by reception stance: "All seven" and a pill per stance present, in a row
// that scrolls sideways; nothing with fewer than three options.
class CouncilsFilterPills : public QWidget
{
    Q_OBJECT

public:
    CouncilsFilterPills(CouncilStanceFilter selected, std::function<void(CouncilStanceFilter)> onSelect,
        QSet<CouncilReceptionStance> present, int visibleCount, QWidget *parent = nullptr);

    QList<_Pill *> pills() const { return m_pills; }

private:
    QList<_Pill *> m_pills;
};

// One council in the list: the numeral column, then name, place and year, the question
// and the chips (the first condemned, the stance, the documents, how many are offline).
class CouncilCard : public PressableBase
{
    Q_OBJECT

public:
    CouncilCard(const Council &council, int offlineCount, std::function<void()> onTap, QWidget *parent = nullptr);

    const Council &council() const { return m_council; }
    QStringList chipLabels() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void tapDown() override;
    void tapReleased() override;

private:
    Council m_council;
    bool m_pressed = false;
};

struct CouncilsScreenDeps
{
    // Left out: the app's own provider.
    std::optional<SharedFuture<CouncilIndex>> index = std::nullopt;
    CouncilOfflinePackService *offline = nullptr;
    // Opens a location above the list; the future settles when it is closed. Left out: the
    // router that shows the screen.
    std::function<SharedFuture<QVariant>(const QString &location)> push = {};
};

// The councils list at "/councils": the hero, the filter pills, a card per council of the
// chosen stance (built as they scroll into view) and the index's source note.
class CouncilsScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxColumnWidth = 760;
    static inline const QString kAllHidden = QStringLiteral("No councils are currently shown.");
    static inline const QString kUnreadable = QStringLiteral("The council index could not be read.");

    explicit CouncilsScreen(CouncilsScreenDeps deps = {}, QWidget *parent = nullptr);

    bool isLoading() const { return !m_index.has_value(); }
    CouncilStanceFilter filter() const { return m_filter; }
    void setFilter(CouncilStanceFilter filter);

    CouncilsHero *hero() const { return m_hero; }
    CouncilsFilterPills *pills() const { return m_pills; }
    QList<CouncilCard *> cards() const;
    // The empty message; null while there are councils.
    QLabel *emptyMessage() const { return m_empty; }
    // The source note; null when the blank stands in its place.
    QLabel *sourceNote() const { return m_source; }
    QWidget *sourceBlank() const { return m_blank; }
    QScrollArea *scrollArea() const { return m_scroll; }
    // The extra left and right spacing for what overlaps the page's sides.
    QMarginsF sideClearance() const;
    // How many times the list was built.
    int buildCount() const { return m_builds; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void buildCardsInView();
    void applyClearance();
    void open(const Council &council);
    Task<> openAndRebuild(QString location);
    CouncilOfflinePackService &offline() const;

    CouncilsScreenDeps m_deps;
    SharedFuture<CouncilIndex> m_future;
    std::optional<CouncilIndex> m_index;
    CouncilStanceFilter m_filter = CouncilStanceFilter::all;
    QList<Council> m_shown;
    int m_builds = 0;
    QMarginsF m_clearance;

    CircularProgress *m_spinner = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    CouncilsHero *m_hero = nullptr;
    CouncilsFilterPills *m_pills = nullptr;
    QWidget *m_pillsBox = nullptr;
    QWidget *m_cardsBox = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    QLabel *m_empty = nullptr;
    QLabel *m_source = nullptr;
    QWidget *m_sourceBox = nullptr;
    QWidget *m_blank = nullptr;
};

void registerCouncilsScreens(ScreenFactory &screens);
