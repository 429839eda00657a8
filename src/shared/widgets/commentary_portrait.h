#pragma once

#include "shared/state/portrait_source.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>

class QUrl;

// A commentator's portrait, 40 × 40 and covering its circle, decoded at 80 × 80. A
// reference starting "assets/" is a built-in asset, "http://" or "https://" an address;
// any other is a file, read only inside the app's downloaded-content folders. Anything
// absent, elsewhere or unreadable shows the person placeholder.
class CommentaryPortrait : public QWidget
{
    Q_OBJECT

public:
    using Source = PortraitSource;

    explicit CommentaryPortrait(const std::optional<QString> &reference, QWidget *parent = nullptr);
    // At another diameter, decoded covering a square of `decodeSide` pixels.
    CommentaryPortrait(const std::optional<QString> &reference, int diameter, int decodeSide, QWidget *parent = nullptr);

    // Where a reference is read from; deviceFile only inside the content folders below
    // `documents`.
    static Source sourceOf(const std::optional<QString> &reference, const QString &documents);
    // Covering a square of `side` pixels.
    static QImage decode(const QByteArray &bytes, int side = 80);

    bool showsPlaceholder() const { return m_image.isNull(); }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fetch(const QUrl &url);

    QImage m_image;
    int m_decodeSide = 80;
};
