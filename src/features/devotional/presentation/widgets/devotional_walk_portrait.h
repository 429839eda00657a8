#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A round 44 × 44 portrait of `path`, decoded at 96 × 96 and cropped to fill: a built-in
// asset ("assets/…"), an http(s) address fetched by the app's portrait loader, or a file
// read only inside the app's downloaded-content folders. An empty path, a file elsewhere
// and a picture that fails to load show the person symbol on a light circle.
class DevotionalWalkPortrait : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSize = 44;
    static constexpr int kDecodeSide = 96;
    static constexpr double kPlaceholderIcon = 22;

    explicit DevotionalWalkPortrait(const QString &path, QWidget *parent = nullptr, double placeholderIcon = kPlaceholderIcon);

    // Whether the placeholder shows now.
    bool showsPlaceholder() const { return picture().isNull(); }
    QSize sizeHint() const override { return QSize(kSize, kSize); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture() const;

    QString m_reference;
    double m_placeholderIcon;
};
