#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/reader_row.h"
#include "shared/widgets/sheet_host.h"
#include "utils/task.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class QLabel;
class TickerProvider;
class ReaderScrollView;

// A small upper-case group label of a list, as the option sheet shows it between runs of
// options: 4 px above the first header of a list and 18 above every later one, 4 below.
class OptionSheetGroupHeader : public ReaderRow
{
public:
    static constexpr double kFirstTop = 4.0;
    static constexpr double kLaterTop = 18.0;
    static constexpr double kBottom = 4.0;

    OptionSheetGroupHeader(const QString &label, bool first);

    QString text() const { return m_text; }
    bool isFirst() const { return m_first; }
    double topGap() const { return m_first ? kFirstTop : kLaterTop; }

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;

private:
    QString m_text;
    bool m_first;
    QFont m_font;
};

// The "More" pill over the bottom of a list: a 72 px band shading into the surface colour
// with a stadium button at its bottom centre. It fades in and out over 180 ms and lets
// every pointer event through to the list while hidden.
class OptionSheetMoreBelow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBandHeight = 72;
    static constexpr int kFadeMs = 180;

    OptionSheetMoreBelow(std::function<void()> onTap, TickerProvider &ticker, QWidget *parent = nullptr);

    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    double opacity() const;
    // The button's rectangle within the band.
    QRectF buttonRect() const;
    // Wheel turns over the band go to this widget (the list's viewport).
    void setWheelTarget(QWidget *target) { m_wheelTarget = target; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    std::function<void()> m_onTap;
    bool m_shown = false;
    bool m_pressed = false;
    AnimationController *m_fade;
    QWidget *m_wheelTarget = nullptr;
};

// The body of an option sheet, without the option type: a bold title, an optional muted
// note, and the option list with its group headers and "More" pill. A tapped row closes
// the sheet with the row's option index.
class OptionSheetContent : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr double kPageFraction = 0.8;
    static constexpr int kPageMs = 260;
    static constexpr double kMoreBelowSlack = 8.0;
    static constexpr double kSelectedAlignment = 0.35;

    // `groups` is empty without grouping, else one label per option; `selected` is the
    // index of the current option or -1. Animations run on `ticker`.
    OptionSheetContent(const QString &title, const QString &note, const QStringList &labels, const QStringList &groups, int selected,
        TickerProvider &ticker, QWidget *parent = nullptr);
    ~OptionSheetContent() override;

    ReaderScrollView *list() const { return m_list; }
    OptionSheetMoreBelow *moreBelow() const { return m_more; }
    bool hasMoreBelow() const { return m_moreBelow; }
    // The list rows in order: headers and options.
    int rowCount() const;
    ReaderRow *rowAt(int row) const;
    // The list row of option `index`.
    int rowOfOption(int index) const;
    // The option marked as the current value; -1 for none.
    int selectedOption() const { return m_selected; }

    int heightForWidth(int width) const override;

    // Pages the list down, as the pill does.
    void pageDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Source;
    void syncMoreBelow();
    void choose(int index);
    void placeMore();

    QLabel *m_title;
    QLabel *m_note = nullptr;
    ReaderScrollView *m_list;
    OptionSheetMoreBelow *m_more;
    std::unique_ptr<Source> m_source;
    AnchorKey m_selectedKey;
    int m_selected = -1;
    bool m_moreBelow = false;
};

template<typename T>
struct OptionSheetOption
{
    QString label;
    T value;
};

template<typename T>
struct OptionSheetExtras
{
    // Group label of an option's value; options keep their order, and a header stands
    // before every run of options with a new label.
    std::function<QString(const T &)> groupOf;
    QString note;
};

// The app's single-choice picker: completes with the value of the tapped option, or
// nullopt when the sheet is dismissed (dragged down, a click outside, Esc). The current
// value is marked with a check and scrolled a little above the middle of the list.
template<typename T>
Task<std::optional<T>> showOptionSheet(
    QWidget *context, QList<OptionSheetOption<T>> options, T current, QString title, OptionSheetExtras<T> extras = {})
{
    QStringList labels;
    QStringList groups;
    int selected = -1;
    for (int i = 0; i < options.size(); ++i) {
        labels << options[i].label;
        if (extras.groupOf) {
            groups << extras.groupOf(options[i].value);
        }
        if (selected < 0 && options[i].value == current) {
            selected = i;
        }
    }
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        debugPrint(QStringLiteral("[OptionSheet] no navigator holds the view that opened \"%1\"").arg(title));
        co_return std::nullopt;
    }
    auto *content = new OptionSheetContent(title, extras.note, labels, groups, selected, navigator->ticker());
    std::optional<int> index = co_await awaitPopup<int>(SheetHost::open(context, content, SheetHost::defaultOptions()));
    if (!index || *index < 0 || *index >= options.size()) {
        co_return std::nullopt;
    }
    co_return T(options[*index].value);
}
