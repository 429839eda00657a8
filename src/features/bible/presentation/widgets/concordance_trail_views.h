#pragma once

#include <QWidget>

class ConcordanceTrailStore;

// Stand-ins for the study panels' concordance trail views, so that the reader can place
// them: the bar inside the reading column (nothing while no trail is open, or while the
// panel is docked beside the column) and the panel the reader docks beside it.
class ConcordanceTrailBar : public QWidget
{
    Q_OBJECT

public:
    explicit ConcordanceTrailBar(QWidget *parent = nullptr);

    // What the bar shows given whether a trail is open and whether the panel is docked.
    void setState(bool trailActive, bool docked);
    bool showsTrail() const { return m_shows; }

private:
    bool m_shows = false;
};

class ConcordanceTrailPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 340;
    explicit ConcordanceTrailPanel(QWidget *parent = nullptr);

    // Whether the panel lists the open trail's verses. The stand-in lists nothing, so the
    // reader gives it no room beside the column: a blank column would only narrow the text.
    bool listsTrail() const { return false; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Marks the reading column while the trail panel is docked beside it, so the bar inside
// can tell (`of`) and show nothing.
class ConcordanceTrailDocked
{
public:
    static bool of(const QWidget *context);
    static void mark(QWidget *column, bool docked);
};
