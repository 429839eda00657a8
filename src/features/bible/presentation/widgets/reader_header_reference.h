#pragma once

#include <QAbstractButton>
#include <QFont>

#include <optional>

// The reader header's place: the book name and chapter in the title style and, while the
// header verse is on and a verse is known, that verse after a gap in the muted colour. The
// chapter's last verse reserves the number's room, so the title does not move as the verse
// changes. When space is short the book name is shortened, then the whole line scales
// down. The whole area is one button (the passage picker opens from it).
class ReaderHeaderReference : public QAbstractButton
{
    Q_OBJECT

public:
    struct Content
    {
        QString bookName;
        int chapter = 1;
        std::optional<int> lastVerse;
        std::optional<int> verse;
        bool headerVerse = true;
        bool operator==(const Content &) const = default;
    };

    static constexpr double kTitlePx = 20.0;
    static constexpr double kVerseNumberWidth = 22.0;
    static constexpr double kVerseGap = 12.0;

    explicit ReaderHeaderReference(QWidget *parent = nullptr);

    void setContent(const Content &content);
    const Content &content() const { return m_content; }
    // "John 3", or "John 3:16" while a verse is shown.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QFont titleFont() const;
    bool showsVerse() const;

    Content m_content;
};
