#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

// A commentator's round portrait, `size` across: the picture of a built-in asset, of a file
// in the app's downloaded-content folders (a path or a file: address) or of an http(s)
// address covering the circle, else the initials of the name on a tinted disc. Pictures are
// decoded once per reference and size for the process (PortraitPictures).
class CommentatorPortrait : public QWidget
{
    Q_OBJECT

public:
    CommentatorPortrait(const QString &name, const QString &url, double size, QWidget *parent = nullptr);

    // The first characters of the first two parts (split at runs of blanks and "&") that
    // upper-casing leaves unchanged ("John Calvin" gives "JC", "Matthew Henry & Thomas
    // Scott" gives "MH"); "?" when there are none.
    static QString initials(const QString &name);
    // The picture of a built-in asset or a downloaded file, decoded small; a null image for
    // any other reference or an unreadable file.
    static QImage localImage(const QString &url);
    // Paints a portrait into `circle` on any painter (a chip draws it at its own opacity).
    static void paint(QPainter &painter, const QRectF &circle, const QString &name, const QImage &image);

    QString shownInitials() const { return picture().isNull() ? initials(m_name) : QString(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture() const;

    QString m_name;
    QString m_reference;
    double m_size;
};
