#pragma once

#include "features/paths/domain/trivia_map_rules.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
#include "services/bible_canon.h"
#include "shared/state/foldable_state.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class LazyRowList;
class PressBounce;
class QToolButton;
class TickerProvider;
class TriviaLevelBand;

// Where the page beyond the hinge stands, for the two-page views; none on one page. The
// views ask the nearest foldable scope unless given their own query (tests pass a fixed
// two-page posture).
using TriviaPageQuery = std::function<std::optional<ShellPageBeyond>()>;
std::optional<ShellPageBeyond> triviaPageBeyondHinge(const QWidget *view);

// A book's journey strip: "BOOK 01 · JOURNEY", the name, "4 of 50 chapters finished" and a
// bar over its stained glass. On the hub (`onGo`) the whole strip is a button with a round
// go disc; on the journey screen (`onBack`) a back row stands above it and it takes no tap.
class TriviaJourneyStrip : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        CanonBook book;
        int number = 1;
        int completed = 0;
        int chapterCount = 0;
        std::function<void()> onBack;
        TriviaOpenAction onGo;
    };

    explicit TriviaJourneyStrip(Inputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    TriviaBookColours colours() const { return m_colours; }
    // Null without `onBack`.
    QWidget *backRow() const { return m_backRow; }
    QToolButton *backButton() const { return m_back; }
    // The strip itself under the back row.
    PressBounce *surface() const { return m_surface; }
    bool hasGoButton() const { return bool(m_inputs.onGo); }
    QString kickerText() const;
    QString nameText() const;
    QString progressText() const;
    QString goLabel() const;
    double barFraction() const;
    // The look now, moving over 130 ms after a press or hover (with `onGo` only): the white
    // wash's opacity, the go disc's fill opacity and its slide as a fraction of its width.
    double washOpacity() const;
    double goFill() const;
    double goSlide() const;
    // The go disc's rectangle in the strip's face, at rest; empty without `onGo`.
    QRectF goButtonRect(double faceWidth, double faceHeight) const;

    static double surfaceHeight();
    // The strip's stained glass at `ratio`, rendered once per strip.
    const QPixmap &glass(qreal ratio) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void go();
    void moveLook();

    Inputs m_inputs;
    TriviaBookColours m_colours;
    QWidget *m_backRow = nullptr;
    QToolButton *m_back = nullptr;
    PressBounce *m_surface;
    AnimationController *m_wash;
    AnimationController *m_goFill;
    AnimationController *m_goSlide;
    bool m_hovered = false;
    mutable QPixmap m_glass;
};

// A book's levels on two pages: rows of two level bands (level 2r on the near page, 2r + 1
// beyond the hinge), each in a card clipped to rounded corners, drawn unconnected.
class TriviaJourneyDuoGrid : public QWidget
{
    Q_OBJECT

public:
    // Builds the band of level `index` for a panel `height` high.
    using BandBuilder = std::function<TriviaLevelBand *(int index, double height)>;

    static constexpr double kPanelHeight = 420;

    TriviaJourneyDuoGrid(QList<QList<int>> levels, BandBuilder buildBand, QWidget *parent = nullptr, TriviaPageQuery pageQuery = {});

    int rowCount() const;
    LazyRowList *list() const { return m_list; }
    // The far column's width and the hinge gap for the grid's current width.
    double farWidth() const;
    double hingeGap() const;
    // The header shown above the rows (the journey strip), owned by the grid.
    void setHeader(QWidget *header);
    // A row's two cards (the far one null when the levels ran out); null for a row not built.
    std::pair<QWidget *, QWidget *> rowCards(int row) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildRow(int row);
    QWidget *card(TriviaLevelBand *band);

    QList<QList<int>> m_levels;
    BandBuilder m_buildBand;
    TriviaPageQuery m_pageQuery;
    LazyRowList *m_list;
};
