#pragma once

#include "features/paths/domain/trivia_map_rules.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class PressBounce;
class TickerProvider;
class TriviaChapterNode;
class TriviaLevelTrailPainter;

// The bar over a level: its title with the chapter range in a smaller style (or the range
// alone), and "Level 2" on the right; green-tinted on the current level.
class TriviaLevelHeader : public QWidget
{
    Q_OBJECT

public:
    TriviaLevelHeader(
        QList<int> chapters, int level, std::optional<QString> title, Color panel, bool isCurrentLevel, QWidget *parent = nullptr);

    // The left text's two runs: the title (empty without one) and the range caption.
    struct TitleText
    {
        QString title;
        QString range;
    };
    TitleText titleText() const;
    QString levelText() const;
    Color barColour() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<int> m_chapters;
    int m_level;
    std::optional<QString> m_title;
    Color m_panel;
    bool m_current;
};

// One level's nodes, 50 across, on a curved trail swinging across its box, with dotted
// leads out of the box's top and bottom toward the neighbouring levels. The current
// chapter's node has 30 pixels of headroom for its "Play" bubble. The widget is the box
// grown by boxMargin() so nothing is cut; place it with setBox().
class TriviaLevelPath : public TriviaNodeBox
{
    Q_OBJECT

public:
    struct Inputs : TriviaTrailInputs
    {
        bool mirrored = false;
        double leadIn = 0;
        double leadOut = 0;
    };

    explicit TriviaLevelPath(Inputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // 30 when the current chapter is one of `chapters`, else 0.
    static double insetFor(const QList<int> &chapters, std::optional<int> currentChapter);
    double topInset() const { return insetFor(m_inputs.chapters, m_inputs.currentChapter); }

    const Inputs &inputs() const { return m_inputs; }
    void setBox(const QRectF &box);
    TriviaTrailLayer<TriviaLevelTrailPainter> *trail() const { return m_trail; }

private:
    Inputs m_inputs;
    TriviaTrailLayer<TriviaLevelTrailPainter> *m_trail;
};

// One level of a book's journey: its header bar over a tall panel in the book's colour
// holding the level's picture in a round frame (left on odd levels, right on even ones)
// and its path. Stacked bands (`connected`) join their trails across the band edges.
class TriviaLevelBand : public QWidget
{
    Q_OBJECT

public:
    struct Inputs
    {
        QString bookId;
        int number = 1;
        int level = 1;
        QList<int> chapters;
        TriviaChapterMap store;
        bool isCurrentLevel = false;
        std::optional<int> currentChapter;
        std::optional<PlateEntry> plate;
        TriviaPlayAction onPlay;
        std::optional<QString> title;
        // The panel's height; 420 when none.
        std::optional<double> height;
        bool hasNext = false;
        bool connected = false;
        std::function<void()> onPlateTap;
    };

    explicit TriviaLevelBand(Inputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    bool mirrored() const { return m_inputs.level % 2 == 0; }
    double panelHeight() const;
    TriviaLevelPlacement placement() const;
    TriviaBookColours colours() const { return m_colours; }

    TriviaLevelHeader *header() const { return m_header; }
    // The level's picture and credit; null without a plate.
    QWidget *art() const { return m_art; }
    double artDiameter() const { return triviaLevelArtDiameter(panelHeight()); }
    TriviaLevelPath *path() const { return m_path; }
    // The panel's rectangle in the band.
    QRectF panelRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Inputs m_inputs;
    TriviaBookColours m_colours;
    TriviaLevelHeader *m_header;
    QWidget *m_art = nullptr;
    TriviaLevelPath *m_path;
};
