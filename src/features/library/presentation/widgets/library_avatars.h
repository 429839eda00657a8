#pragma once

#include "features/library/domain/library_history.h"
#include "utils/color.h"

#include <QImage>
#include <QWidget>

#include <optional>

// How every history entry is pictured: its portrait when it names one that loads, else a
// placeholder in its era's accent (darkened a quarter toward black) with its initials, or
// a hymn's year, in parchment.
class LibraryAvatar : public QWidget
{
    Q_OBJECT

public:
    // Portraits are decoded at most this wide whatever the box, to keep bitmaps small.
    static constexpr int kMaxDecodeWidth = 256;

    // `radius` defaults to half the width (a square avatar is then a circle); with a ring
    // colour the outline carries a 2 px ring and the picture sits inside it.
    LibraryAvatar(const HistoryEntry &entry, double width, double height, std::optional<double> radius = std::nullopt,
        std::optional<Color> ring = std::nullopt, QWidget *parent = nullptr);

    // The placeholder's text: a hymn's anchor year, else the initials.
    static QString placeholderText(const HistoryEntry &entry);
    // Its size: 0.4 × width for up to two characters, 0.3 × width for more.
    static double placeholderTextSize(const QString &text, double width);
    // The placeholder's fill: the entry's accent 25 % toward black.
    static Color placeholderColor(const HistoryEntry &entry);
    // Paints the placeholder over `box` (unclipped).
    static void paintPlaceholder(QPainter &painter, const QRectF &box, const HistoryEntry &entry);

    // The width portraits of a box this wide are decoded at.
    static int decodeWidthFor(double width, double devicePixelRatio);

    // Whether the portrait (not the placeholder) is drawn now.
    bool showsPortrait() const { return !m_image.isNull(); }
    const HistoryEntry &entry() const { return m_entry; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    HistoryEntry m_entry;
    double m_width;
    double m_height;
    double m_radius;
    std::optional<Color> m_ring;
    QString m_source;
    QString m_key;
    QImage m_image;
};

// Up to three circular avatars overlapping by a quarter of their size, later ones over
// earlier ones, each with a 2 px ring: the faces of a shelf tile.
class LibraryAvatarStack : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShown = 3;
    static constexpr double kStep = 0.74;

    LibraryAvatarStack(const QList<HistoryEntry> &entries, Color ring, double size, QWidget *parent = nullptr);

    // The box for `count` entries: size + (count − 1) × 0.74 × size wide, 0 for none.
    static double widthFor(qsizetype count, double size);
    const QList<LibraryAvatar *> &avatars() const { return m_avatars; }
    QSize sizeHint() const override;

private:
    QList<LibraryAvatar *> m_avatars;
    double m_size;
};
