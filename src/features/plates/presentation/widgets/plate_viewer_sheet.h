#pragma once

#include "models/plate_entry.h"
#include "utils/task.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QWidget>

class PlateThumb;
class QLabel;
class QPushButton;
class QStackedWidget;

// A plate's picture in the viewer, zoomable from fitted (1) up to 5 and panned only within
// its bounds: the full image at `imageUrl` once it has arrived, the thumbnail until then
// and instead of it when it fails, the thumbnail alone without one.
class PlateZoomPicture : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kMaxScale = 5.0;

    explicit PlateZoomPicture(PlateEntry entry, QWidget *parent = nullptr);

    double scale() const { return m_scale; }
    QPointF pan() const { return m_pan; }
    // Zooms by `factor` about `anchor` (in the view), clamped to 1 … 5.
    void zoomBy(double factor, QPointF anchor);
    bool showsFullImage() const { return !m_full.isNull(); }
    PlateThumb *thumb() const { return m_thumb; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void refreshFull();
    void clampPan();

    PlateEntry m_entry;
    PlateThumb *m_thumb;
    QString m_fullKey;
    QImage m_full;
    double m_scale = 1.0;
    QPointF m_pan;
    QPointF m_dragFrom;
};

// The title, credit and licence of a plate under its picture, with "View at source".
class PlateViewerCredit : public QWidget
{
    Q_OBJECT

public:
    explicit PlateViewerCredit(PlateEntry entry, QWidget *parent = nullptr);

    QLabel *licenceLabel() const { return m_licence; }
    // Null without a page address.
    QPushButton *sourceButton() const { return m_source; }

    // Hands a web address to the browser; anything but http/https with a host is ignored.
    static Task<> openAddress(QString address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PlateEntry m_entry;
    QLabel *m_licence;
    QPushButton *m_source = nullptr;
};

// The full-screen, black viewer of plates: a bar with the close control and the title (the
// plate's `ref` for one, else "<n> plates"), and a page per plate with its zoomable
// picture and credit, paged by dragging sideways or with the arrow keys.
class PlateViewerSheet : public QWidget
{
    Q_OBJECT

public:
    PlateViewerSheet(QList<PlateEntry> plates, int initialIndex, QWidget *parent = nullptr);

    // Pushes the viewer as a full-screen dialog page on the root navigator of `context`;
    // completes when it is closed. Nothing for an empty list.
    static Task<> open(QWidget *context, QList<PlateEntry> plates, int initialIndex = 0);

    static QString titleFor(const QList<PlateEntry> &plates);

    int currentIndex() const;
    void setCurrentIndex(int index);
    int count() const { return int(m_plates.size()); }
    PlateZoomPicture *picture(int index) const;
    PlateViewerCredit *credit(int index) const;
    QString title() const;

Q_SIGNALS:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<PlateEntry> m_plates;
    QLabel *m_title;
    QStackedWidget *m_pages;
    QPointF m_pressAt;
};
