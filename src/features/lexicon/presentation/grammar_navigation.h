#pragma once

#include "features/lexicon/application/grammar/grammar_locations.h"
#include "features/lexicon/application/grammar/grammar_place_reading.h"
#include "shared/widgets/reader_row.h"

#include <QFont>
#include <QLabel>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppRouter;
class QAbstractButton;
class ConcordanceTrailStore;
class QVBoxLayout;

// What the grammar pages share: opening a place, the page frame, the title, and the row
// of one place.

// Opens the verse actions sheet for place `index` of `places`; its "Open in Bible" first
// starts the trail through all of `places` at that index (the sheet's other actions start
// none). `router` null: the one `context` is shown by.
void openGrammarPlace(QWidget *context, ConcordanceTrailStore &trail, int index, const GrammarRule &rule, const QString &translationId,
    const QList<GrammarPlace> &places, AppRouter *router = nullptr);

// The source-language forms of a place row: the script's family at 17 px left to right for
// Greek, 19 px right to left for Hebrew, line height 1.4.
struct GrammarFormsStyle
{
    QFont font;
    bool hebrew = false;
    static constexpr double kLineHeight = 1.4;

    // From the reading font of the source-language script (its family only).
    static GrammarFormsStyle from(const QFont &scriptFont, bool hebrew);
};

// A grammar page: the back control (44 × 44, "Back"; back to the previous page, else the
// reader), the title as a one-line kicker, and the body under them, centred and at most
// 760 wide on the scaffold background.
class GrammarPageFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 760;

    // `router` not the app's page router (null, a test's): a back control that goes nowhere.
    GrammarPageFrame(const QString &title, AppRouter *router, QWidget *parent = nullptr);

    // Replaces the body (taken over).
    void setBody(QWidget *body);
    QWidget *body() const { return m_body; }
    QString title() const { return m_title; }
    QAbstractButton *backButton() const { return m_back; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    QAbstractButton *m_back = nullptr;
};

// The large title of a grammar page: 26 px, bold, line height 1.2, wrapping.
class GrammarTitle : public QLabel
{
    Q_OBJECT

public:
    explicit GrammarTitle(const QString &text, QWidget *parent = nullptr);
};

// One paragraph laid out for a width: wrapped, with the given line height, its direction
// fixed (a Hebrew paragraph reads right to left whatever it starts with). A line is never
// shorter than its font's own height, so that Hebrew points are not clipped.
class GrammarParagraph
{
public:
    GrammarParagraph(const QString &text, const QFont &font, double lineHeight, bool rightToLeft = false);

    double layout(double width);
    void paint(QPainter &painter, QPointF topLeft, const QColor &color) const;
    double height() const { return m_height; }
    const QString &text() const { return m_text; }

private:
    QString m_text;
    QFont m_font;
    double m_lineHeight;
    bool m_rightToLeft;
    std::unique_ptr<QTextLayout> m_layout;
    double m_width = -1;
    double m_height = 0;
};

// The row of one place: its label in bold and, once its reading has arrived, for each
// match the quoted glosses over the source-language forms; a chevron at the end; at least
// 52 high. Rows of one card share a bordered surface: `first` rounds the top corners,
// `last` the bottom ones, and every row but the first has a divider above it. A screen
// reader reads the label and the glosses joined by ", ". A tap anywhere runs the action.
class GrammarPlaceRow : public ReaderRow
{
public:
    static constexpr double kMinHeight = 52;
    static constexpr double kRadius = 14;

    GrammarPlaceRow(GrammarPlace place, GrammarPlaceReadings::Reading reading, GrammarFormsStyle style, std::function<void()> onTap,
        bool first = true, bool last = true);
    ~GrammarPlaceRow() override;

    // Called after the reading arrives and the row has laid itself out anew (a row shown
    // outside a scroll view repaints through it).
    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

    double layout(double width) override;
    void paint(QPainter &painter, const QRectF &rect) override;
    bool hasActionAt(QPointF) const override { return true; }
    void tap(QPointF) override;
    void setHover(std::optional<QPointF> point) override;
    void setPressed(bool pressed) override;
    QList<RowAccessibleNode> accessibleNodes() const override;

    QString label() const { return m_label.text(); }
    // The glosses and forms shown, one pair per match; empty while pending or for none.
    QList<std::pair<QString, QString>> shownMatches() const;
    QString accessibleText() const;

private:
    struct Shown
    {
        GrammarParagraph glosses;
        GrammarParagraph forms;
    };

    void take(const std::optional<GrammarPlaceReading> &reading);
    void watch();

    GrammarPlace m_place;
    GrammarPlaceReadings::Reading m_reading;
    GrammarFormsStyle m_style;
    std::function<void()> m_onTap;
    std::function<void()> m_onChanged;
    bool m_first;
    bool m_last;
    GrammarParagraph m_label;
    std::vector<Shown> m_matches;
    // Shared with the coroutine that waits for the reading: cleared when the row goes.
    std::shared_ptr<GrammarPlaceRow *> m_self;
    double m_width = 0;
    double m_height = kMinHeight;
    bool m_hover = false;
    bool m_pressed = false;
};

// A painted row shown as a widget, for the short lists of a page that is not a scroll
// view of rows (the rule page's other places): its height follows its width, a tap and
// the hover reach the row.
class GrammarRowView : public QWidget
{
    Q_OBJECT

public:
    explicit GrammarRowView(std::unique_ptr<GrammarPlaceRow> row, QWidget *parent = nullptr);

    GrammarPlaceRow *row() const { return m_row.get(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    std::unique_ptr<GrammarPlaceRow> m_row;
};
