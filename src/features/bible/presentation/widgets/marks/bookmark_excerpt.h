#pragma once

#include "features/bible/application/marks/bookmark_excerpt_loader.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QWidget>

class ReadingPreferencesStore;

// The first lines of a bookmarked verse under the bookmark in the reader's bookmark list:
// secondary text at 15 px in the reading font, at most two lines with an ellipsis, right
// to left for a right-to-left translation. Nothing at all while the text is empty. A
// change of the bookmark empties it and loads again; a late answer for an earlier
// bookmark is dropped.
class BookmarkExcerpt : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    struct Fields
    {
        QString translationId;
        QString bookId;
        int chapter = 0;
        int verse = 0;
        bool operator==(const Fields &) const = default;
    };

    explicit BookmarkExcerpt(
        Fields fields, ReadingPreferencesStore *reading = nullptr, BookmarkExcerptReads reads = {}, QWidget *parent = nullptr);

    void setFields(const Fields &fields);
    const Fields &fields() const { return m_fields; }
    const QString &text() const { return m_text; }
    Qt::LayoutDirection textDirection() const;

    QSize minimumSizeHint() const override { return sizeHint(); }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static Task<> load(QPointer<BookmarkExcerpt> self, Fields fields, BookmarkExcerptReads reads);
    void startLoad();
    QFont textFont() const;

    Fields m_fields;
    ReadingPreferencesStore *m_reading;
    BookmarkExcerptReads m_reads;
    QString m_text;
};
