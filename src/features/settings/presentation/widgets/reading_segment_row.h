#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class ReadingPreferencesStore;

// A framed row of equally wide segments (surface fill, border, rounded corners). The
// current segment is filled with the primary colour and its label takes the background
// colour; the others show their label in the secondary colour. A tap reports the
// segment's index, the current one's too. Labels are 13 px, centred, 10 px above and
// below.
class ReadingSegmentRow : public QWidget
{
    Q_OBJECT

public:
    struct Segment
    {
        QString label;
        QFont::Weight weight = QFont::DemiBold;
    };

    ReadingSegmentRow(QList<Segment> segments, int current, std::function<void(int index)> onTap, QWidget *parent = nullptr);

    const QList<Segment> &segments() const { return m_segments; }
    int current() const { return m_current; }
    // The segment under a point of the row; -1 outside.
    int segmentAt(QPointF pos) const;
    QRectF segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont labelFont(const Segment &segment) const;

    QList<Segment> m_segments;
    int m_current;
    std::function<void(int)> m_onTap;
};

// The reading presets ("Default", "Reader", "Study", "Custom") with 8 px above and below;
// a tap chooses the preset ("Custom" changes no feature). Built again with its screen.
class ReadingPresetSelector : public QWidget
{
    Q_OBJECT

public:
    explicit ReadingPresetSelector(ReadingPreferencesStore &store, QWidget *parent = nullptr);

    ReadingSegmentRow *row() const { return m_row; }

private:
    ReadingSegmentRow *m_row = nullptr;
};

// The weights of the current reading font, each named ("Regular", "Medium", "Semibold",
// "Bold", or the number) and drawn at its weight; a tap sets the weight. A font with one
// weight shows one segment.
class ReadingWeightSelector : public QWidget
{
    Q_OBJECT

public:
    explicit ReadingWeightSelector(ReadingPreferencesStore &store, QWidget *parent = nullptr);

    ReadingSegmentRow *row() const { return m_row; }

private:
    ReadingSegmentRow *m_row = nullptr;
};

// "Regular", "Medium", "Semibold", "Bold" for 400 to 700; any other weight as its number.
QString readingWeightName(int weight);
