#pragma once

#include "features/journal/application/journal_tab_travel.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class PressBounce;

// The label style of a tab tile: 14 px, weight 700 when bold and 600 otherwise.
QFont journalTabLabelStyle(bool bold);

// A tab's rounded glyph badge: 28 × 28 on its hue's diagonal gradient, its icon in white,
// glowing and growing by up to 8 % with the tile's emphasis.
class _GlyphBadge : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSize = 28;
    // Room around the badge for its growth and glow.
    static constexpr int kMargin = 6;

    explicit _GlyphBadge(const JournalTabInfo &tab, QWidget *parent = nullptr);

    double emphasis() const { return m_emphasis; }
    void setEmphasis(double emphasis);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    JournalTabInfo m_tab;
    double m_emphasis = 0;
};

// The sliding highlight under the tiles: a vertical gradient of its fill, a border and a
// soft shadow of its hue, scaled about its centre.
class JournalTabThumb : public QWidget
{
    Q_OBJECT

public:
    explicit JournalTabThumb(QWidget *parent = nullptr);

    void setLook(Color hue, Color fill, double scale);
    Color hue() const { return m_hue; }
    Color fill() const { return m_fill; }
    double scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_hue;
    Color m_fill;
    double m_scale = 1;
};

// One cell's content: the badge and the label in a box of the grid's common content
// width, centred; the label's colour moves from the secondary text colour to the colour
// legible on the thumb with the emphasis, bold above 0.5.
class JournalTabTile : public QWidget
{
    Q_OBJECT

public:
    JournalTabTile(const JournalTabInfo &tab, QWidget *parent = nullptr);

    const JournalTabInfo &tab() const { return m_tab; }
    double emphasis() const { return m_emphasis; }
    bool selected() const { return m_selected; }
    bool labelIsBold() const { return journalTabLabelIsBold(m_emphasis); }
    double contentWidth() const { return m_contentWidth; }
    // How much the label is scaled down to fit its cell (1: not at all).
    double labelScale() const { return m_labelScale; }
    _GlyphBadge *badge() const { return m_badge; }

    // Per frame: nothing here measures text.
    void setFrame(double emphasis, bool selected, Color fill);
    // Per layout: the common content width and the label's font.
    void setContentWidth(double width, const QFont &labelFont);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeBadge();

    JournalTabInfo m_tab;
    _GlyphBadge *m_badge;
    double m_emphasis = 0;
    bool m_selected = false;
    Color m_fill;
    double m_contentWidth = 0;
    QFont m_bold;
    QFont m_regular;
    double m_labelWidth = 0;
    double m_labelScale = 1;
};

// The four tabs of an entry as a two-by-two grid of tiles with one thumb sliding under
// them, driven by a tab controller frame by frame: the grid takes nothing else, so any
// four-page view can use it. A tap on a tile asks the controller to jump there.
class JournalSegmentedGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kInset = 5;

    explicit JournalSegmentedGrid(JournalTabController &controller, QWidget *parent = nullptr);

    JournalTabController *controller() const { return m_controller; }
    JournalTabTile *tile(int index) const { return m_tiles.at(size_t(index)); }
    PressBounce *tileButton(int index) const { return m_buttons.at(size_t(index)); }
    JournalTabThumb *thumb() const { return m_thumb; }
    // The thumb's place in the grid's cell area, before its scale.
    QRectF thumbRect() const { return m_frame.thumb; }
    const JournalTabFrame &frame() const { return m_frame; }

    // The text size the labels are measured at, 1 for the app's; each change measures the
    // labels again.
    void setTextScale(double scale);
    double textScale() const { return m_textScale; }
    // The content width every tile shares: the widest bold label rounded up, plus 37.
    double _contentWidth() const { return m_contentWidth; }
    // How often the labels were measured (the benchmark's and the tests' check that a
    // frame measures nothing).
    int measureCount() const { return m_measures; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void measure();
    void applyFrame();
    JournalTabGridGeometry geometry() const;

    QPointer<JournalTabController> m_controller;
    JournalTabThumb *m_thumb;
    std::array<JournalTabTile *, 4> m_tiles{};
    std::array<PressBounce *, 4> m_buttons{};
    JournalTabFrame m_frame;
    double m_textScale = 1;
    double m_contentWidth = 0;
    int m_measures = 0;
};
