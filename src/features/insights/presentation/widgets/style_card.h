#pragma once

#include "features/insights/domain/insights_scope.h"
#include "services/insights/book_style.h"
#include "shared/widgets/insights_card.h"
#include "shared/widgets/picture_cache.h"
#include "utils/color.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppRouter;
class InsightsProviders;
class LocationNavigator;
class QPainter;

// A band of a book's chapters, each bar as tall as the chapter moves from the book's voice;
// Aramaic and poetry chapters in their own colours. A tap anywhere picks the chapter below.
// The band is painted once per size and look and then copied: a hundred and fifty
// translucent bars cost the raster engine's thread pool on every frame otherwise.
class StyleChapterBand : public QWidget
{
    Q_OBJECT

public:
    StyleChapterBand(QList<StyleChapter> chapters, std::function<void(int)> onChapter, QWidget *parent = nullptr);

    const QList<StyleChapter> &chapters() const { return m_chapters; }
    // As a tap at x does.
    void tapAt(double x);
    // Draws the band at `size`.
    void paintBand(QPainter &painter, QSizeF size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct BandLook
    {
        QSizeF size;
        double ratio = 1;
        Color primary;
        Color border;
        Color label;
        QFont font;

        bool operator==(const BandLook &) const = default;
    };

    void paintBars(QPainter &painter, QSizeF area) const;
    void paintLabels(QPainter &painter, QSizeF area) const;

    QList<StyleChapter> m_chapters;
    std::function<void(int)> m_onChapter;
    mutable PicturesForLook<BandLook> m_pictures;
};

// One word-class bar: the track, the value's fill and the reference tick.
class StyleBar : public QWidget
{
    Q_OBJECT

public:
    StyleBar(double value, double reference, double ceiling, QWidget *parent = nullptr);

    double value() const { return m_value; }
    double reference() const { return m_reference; }
    double ceiling() const { return m_ceiling; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_value;
    double m_reference;
    double m_ceiling;
};

// "Voice": how the scope's book or chapter is written, from its style record.
class StyleCard : public InsightsCard
{
    Q_OBJECT

public:
    static inline const QString kNotInstalled = QStringLiteral("The Voice measures for this book are not installed.");
    static inline const QString kChapterMissing = QStringLiteral("The Voice measures do not cover this chapter.");
    static inline const QString kFootnote
        = QStringLiteral("SBLGNT (CC BY 4.0) with MorphGNT (CC BY-SA 3.0) / OSHB (CC BY 4.0) \u00b7 describes the writing, not its author");

    // `router` and `navigator` null: the router that shows the card.
    StyleCard(InsightsProviders *providers, const InsightsScope &scope, const QString &caption, AppRouter *router = nullptr,
        LocationNavigator *navigator = nullptr, QWidget *parent = nullptr);

    StyleChapterBand *band() const;
    QList<StyleBar *> bars() const;
    // "/insights/<id>", the id one percent-encoded path segment.
    static QString insightsLocation(const QString &bookId);

private:
    void rebuild();
    QWidget *bookBody(const BookStyle &style);
    QWidget *chapterBody(const BookStyle &style, int chapter);
    void openChapter(int chapter);
    void openBook(const QString &bookId);

    InsightsProviders *m_providers;
    InsightsScope m_scope;
    QString m_caption;
    QPointer<AppRouter> m_router;
    LocationNavigator *m_navigator;
};
