#pragma once

#include "features/onboarding/domain/theme_teaser.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/queued_rebuild.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

struct BibleThemePalette;
class AnimationController;
class ElidedTextLabel;
class QWidget;
class ReadingPreferencesStore;
class Scheduler;
class TickerProvider;
class WelcomeCarouselMemory;

// A small card that shows a verse in one palette's own colours: "JOHN 3:16  ·  " and the
// palette's name over John 3:16. A new palette takes over at once; its fill and border
// cross-fade in over 180 ms.
class _ThemePreviewCard : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    static constexpr int kFadeMs = 180;

    explicit _ThemePreviewCard(const BibleThemePalette &palette, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const QString &paletteId() const { return m_paletteId; }
    void setPalette(const BibleThemePalette &palette);
    QString caption() const;
    // The decoration of a palette's card: its gradient (or background), the stained glass
    // of a stained-glass palette at 30 %, its border, corners of 12.
    static CardDecoration decorationFor(const BibleThemePalette &palette);

    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_paletteId;
    CardDecoration m_from;
    CardDecoration m_to;
    AnimationController *m_fade;
};

// One palette's swatch in the welcome grid: a circle of the palette's fill (with its glass
// for a stained-glass palette), "Aa" in its text colour, and its name below. The selected
// one glows and is ringed in the current theme's accent.
class _ThemeSwatch
{
public:
    _ThemeSwatch(const BibleThemePalette &palette, bool selected);

    // The circle inside a cell of `cell` size.
    static QRectF circleIn(const QRectF &cell);
    // Paints the swatch in `cell`.
    void paint(QPainter &painter, const QRectF &cell) const;

private:
    const BibleThemePalette &m_palette;
    bool m_selected;
};

// Every built-in palette in a grid of five columns that scrolls with hard stops and fades
// at its top and bottom edges. It remembers its offset in the carousel memory, and the
// first time it becomes active it glides to its end and back once (the teaser) unless
// the user scrolls first. Swatches are painted once and copied.
class _ThemePickerGrid : public QAbstractScrollArea, private ThemeTeaserScroll
{
    Q_OBJECT

public:
    static constexpr int kColumns = 5;
    static constexpr double kRowSpacing = 12;
    static constexpr double kColumnSpacing = 10;
    static constexpr double kCellRatio = 0.78;
    static constexpr double kTopPadding = 12;

    _ThemePickerGrid(QString selectedId, std::function<void(const QString &)> onSelect, bool active, WelcomeCarouselMemory &memory,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr, Scheduler *scheduler = nullptr);
    ~_ThemePickerGrid() override;

    const QString &selectedId() const { return m_selectedId; }
    void setSelectedId(const QString &id);
    void setActive(bool active);
    bool isActive() const { return m_active; }

    // The cell of palette `index` in content coordinates, and under the viewport.
    QRectF cellRect(int index) const;
    QRectF visibleCellRect(int index) const;
    double offset() const;
    double maxScrollExtent() const;
    double contentHeight() const;
    const ThemeTeaser &teaser() const { return *m_teaser; }
    // How many swatch pictures have been painted.
    int swatchPicturesPainted() const { return m_swatchPicturesPainted; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Look
    {
        QSizeF cell;
        Color accent;
        Color border;
        Color textSecondary;
        double ratio = 1;
        friend bool operator==(const Look &, const Look &) = default;
    };

    // ThemeTeaserScroll
    bool attached() const override;
    double maxExtent() const override { return maxScrollExtent(); }
    void glideTo(double offset, std::chrono::milliseconds duration, Curve curve, std::function<void()> done) override;
    void stopGlide() override;

    void relayout();
    void userScrolled();
    int indexAt(QPointF viewportPoint) const;
    const QImage &swatchPicture(int index, bool selected);

    QString m_selectedId;
    QString m_previousId;
    std::function<void(const QString &)> m_onSelect;
    bool m_active = false;
    WelcomeCarouselMemory &m_memory;
    bool m_laidOut = false;
    bool m_restoring = false;
    Look m_look;
    QHash<int, QImage> m_pictures;
    int m_swatchPicturesPainted = 0;
    AnimationController *m_selection;
    AnimationController *m_glide;
    double m_glideFrom = 0;
    double m_glideTo = 0;
    std::function<void()> m_glideDone;
    int m_pressed = -1;
    std::unique_ptr<ThemeTeaser> m_teaser;
};

// The "appearance" slide of the welcome carousel: "Make it yours", a preview card of the
// stored theme and the grid of every palette. A tap stores the palette through the reading
// preferences (with the source "onboarding"), which restyles the whole window at once.
class WelcomeAppearanceSlide : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 680;

    WelcomeAppearanceSlide(ReadingPreferencesStore &reading, WelcomeCarouselMemory &memory, bool active, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr, Scheduler *scheduler = nullptr);

    void setActive(bool active);
    _ThemePreviewCard *previewCard() const { return m_card; }
    _ThemePickerGrid *grid() const { return m_grid; }

private:
    void follow();
    void restyle();

    QPointer<ReadingPreferencesStore> m_reading;
    // The window takes the new palette after the store's listeners have heard of it, so
    // the slide's own colours follow after the event in hand.
    QueuedRebuild m_restyle;
    QWidget *m_icon;
    ElidedTextLabel *m_title;
    ElidedTextLabel *m_hint;
    _ThemePreviewCard *m_card;
    _ThemePickerGrid *m_grid;
};
