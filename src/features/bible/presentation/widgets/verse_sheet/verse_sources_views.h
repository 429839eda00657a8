#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class TickerProvider;

// The small views the verse sheet's creeds, letters and hymns tabs share.

// A Material icon at `px` in one colour.
QWidget *sourcesIcon(const QString &name, Color color, double px, QWidget *parent = nullptr);
// One line of plain text (names from catalogues are never markup).
QLabel *sourcesLabel(const QString &text, double px, int weight, Color color, QWidget *parent = nullptr, bool wrap = false);
// A muted line in the tab's empty states: an icon and a wrapping text.
QWidget *sourcesNotice(const QString &icon, const QString &text, double px = 12, int weight = 600, QWidget *parent = nullptr);
// The small centred progress ring of an online section: 22 by 22, 16 above and below.
QWidget *onlineSectionLoader(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
// The scrolling column a tab lays its views in, filling `tab`: no spacing, 24 px under the
// last view. Its parent widget is the scrolled content.
QVBoxLayout *verseTabScrollColumn(QWidget *tab);
// The ring a tab shows while what it lists loads: 28 by 28, centred, 40 above and below.
QWidget *verseTabLoadingRing(TickerProvider *ticker = nullptr);
// Runs `action` once the event that asked for it has been handled (nothing once `context`
// is gone): the views it rebuilds may be the ones being tapped.
void verseTabLater(QObject *context, std::function<void()> action);

// The scrolling column of a tab whose top views are built again in place: it fills the
// tab, without margins or spacing, an empty `top` first. The tab adds its views below
// and then closes it.
struct VerseTabColumn
{
    QScrollArea *scroll = nullptr;
    QWidget *content = nullptr;
    QVBoxLayout *column = nullptr;
    QWidget *top = nullptr;
};
VerseTabColumn openVerseTabColumn(QWidget *tab);
// A stretch under the last view, and the content shown in the tab's scroll area.
void closeVerseTabColumn(QWidget *tab, const VerseTabColumn &frame);
// Puts `next` in the place of the top views `top` in `column` and shows it.
void replaceVerseTabTop(QVBoxLayout *column, QWidget *&top, QWidget *next);

// A rounded pill: an icon, a text and a trailing icon, each optional, in one colour over
// a fill, with an optional border and a soft shadow under raised pills. With an action it
// is a button; its tooltip is also its accessible name.
class SourcePill : public PressableBase
{
    Q_OBJECT

public:
    struct Look
    {
        QString icon;
        QString text;
        QString trailingIcon;
        Color foreground;
        Color fill = Color::transparent();
        std::optional<Color> border;
        double borderWidth = 1.0;
        double px = 11;
        int weight = 700;
        double letterSpacing = 0;
        // Fully rounded unless given.
        std::optional<double> radius;
        // The colour of the shadow of a raised pill (elevation 1.5); none: flat.
        std::optional<Color> shadow;
        // The trailing icon's opacity.
        double trailingOpacity = 0.85;
        double padX = 10;
        double padY = 5;
        // Cuts the text with an ellipsis past this width.
        std::optional<double> maxTextWidth;
    };

    SourcePill(Look look, std::function<void()> onTap, QWidget *parent = nullptr);

    const Look &look() const { return m_look; }
    QString text() const { return m_look.text; }
    void setLook(Look look);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString shownText() const;

    Look m_look;
};

// Black text on light fills, white on dark ones.
Color sourcesForegroundOn(Color fill);

// The quoted first line and the author of a hymn card as one rich-text line: the first
// line in italics, then "  —  ", then the author; empty when the hymn has neither.
QString hymnFirstLineHtml(const std::optional<QString> &firstLine, const std::optional<QString> &author);

class AppRouter;
// Opens `location` from a view inside the verse sheet: the sheet (or the dialog the view
// is in) goes first, then the page is pushed on `router` (default the router holding the
// view), so going back returns to the reader.
void pushFromVerseSheet(QWidget *from, AppRouter *router, const QString &location);
// Pushes `location` above the sheet, which stays open beneath.
void pushOverVerseSheet(QWidget *from, AppRouter *router, const QString &location);
