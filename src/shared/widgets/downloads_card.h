#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

// A glyph of a downloads card or sheet: the icon centred on a tinted circle `circle` px
// across (bare at 0), in the primary colour or muted. It takes no input.
class DownloadsGlyph : public QWidget
{
public:
    DownloadsGlyph(QString glyph, double glyphPx, double circle, bool muted = false, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_glyph;
    double m_glyphPx;
    double m_circle;
    bool m_muted;
};

// A box on the gradient card surface without a shadow, `radius` round.
class DownloadsSurface : public QWidget
{
public:
    explicit DownloadsSurface(double radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
};

// The "Downloads" card of a library page: the done glyph on its tinted circle, "Downloads"
// over a muted line and a chevron `chevronPx` large (primary, or muted), on the gradient
// surface; a tap runs `onOpen`. The line names the card for screen readers; an empty one hides the card.
class DownloadsSummaryCard : public QWidget
{
    Q_OBJECT

public:
    DownloadsSummaryCard(double chevronPx, bool mutedChevron, std::function<void()> onOpen, QWidget *parent = nullptr);

    void setLine(const QString &line);
    QString line() const { return m_line; }
    QSize sizeHint() const override;

private:
    QWidget *m_card;
    QLabel *m_lineLabel;
    QString m_line;
};
