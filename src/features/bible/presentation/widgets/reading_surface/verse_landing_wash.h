#pragma once

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class VerseLandingFlashController;

// The landing flash as a row carries it: the reader's controller and the verse the row
// shows. The row paints the wash behind that verse while the controller is for it.
class VerseLandingWash
{
public:
    VerseLandingWash() = default;
    VerseLandingWash(const VerseLandingFlashController *flash, QString verseId);
    VerseLandingWash(const VerseLandingWash &other);
    VerseLandingWash &operator=(const VerseLandingWash &other);
    ~VerseLandingWash();

    // Calls `repaint` on each frame of a wash for this verse.
    void follow(std::function<void()> repaint);
    // The wash colour now, transparent when there is nothing to paint.
    QColor colour() const;
    const QString &verseId() const { return m_verseId; }
    // Fills `rects` (one per piece of a line) in the wash colour.
    void paint(QPainter &painter, const QList<QRectF> &rects, double radius) const;

    // The theme's accent at 0.28, scaled by `opacity`.
    static QColor colourAt(double opacity);

private:
    const VerseLandingFlashController *m_flash = nullptr;
    QString m_verseId;
    QMetaObject::Connection m_ticks;
};
