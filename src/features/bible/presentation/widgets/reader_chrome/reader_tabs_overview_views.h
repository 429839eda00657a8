#pragma once

// The pieces of the tabs overview: the page preview, the cards and their grid, the bar
// and the new-tab flight. Public for tests; the overview builds them.

#include "features/bible/application/reader_chrome/reader_tab.h"
#include "utils/task.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class AnimationController;
class BibleTextSource;
class QScrollArea;
class ReadingPreferencesStore;

// The text at a tab's place: the chapter's verses from the tab's verse on, up to about 700
// characters, in the reading font at fixed small sizes, right to left for a right-to-left
// translation, fading out toward the bottom; the tab's label until the chapter is there.
// Painted by the card it belongs to (one widget per card), laid out once per face size.
class ReaderTabPreview : public QObject
{
    Q_OBJECT

public:
    ReaderTabPreview(BibleTextSource &text, ReadingPreferencesStore *reading, QObject *parent = nullptr);
    ~ReaderTabPreview() override;

    void setPlace(const QString &translationId, const QString &bookId, int chapter, int verse);
    const QList<std::pair<int, QString>> &lines() const { return m_lines; }
    bool rightToLeft() const;
    void paint(QPainter &painter, const QRectF &face);

Q_SIGNALS:
    void changed();

private:
    Task<> load(QString translationId, QString bookId, int chapter, int verse, quint64 generation);
    void setLines(QList<std::pair<int, QString>> lines);
    QImage render(const QSize &size, qreal ratio) const;
    QFont readingFont(double px, int weight) const;

    BibleTextSource &m_text;
    ReadingPreferencesStore *m_reading;
    QString m_translationId;
    QString m_bookId;
    int m_chapter = 0;
    int m_verse = 0;
    quint64 m_generation = 0;
    QList<std::pair<int, QString>> m_lines;
    QImage m_image;
};

// One open tab: its preview on the shared card face (outlined 2.5 px in the active ink
// when current), a name row with a marker and "<Book> <chapter>:<verse>", and a round close
// button at the top right. The whole card opens the tab.
class ReaderTabCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kNameRow = 28;

    ReaderTabCard(ReaderTab tab, QString bookName, ReaderTabPreview *preview, std::function<void()> open, std::function<void()> close,
        QWidget *parent = nullptr);

    const ReaderTab &tab() const { return m_tab; }
    void setTab(const ReaderTab &tab, const QString &bookName);
    void setCurrent(bool current);
    bool current() const { return m_current; }
    QString caption() const;
    QRectF faceRect() const;
    QRectF closeRect() const;
    ReaderTabPreview *preview() const { return m_preview; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    ReaderTab m_tab;
    QString m_bookName;
    ReaderTabPreview *m_preview;
    std::function<void()> m_open;
    std::function<void()> m_close;
    bool m_current = false;
    bool m_pressed = false;
};

// The trailing card while a tab is being added: a plus on the card face and "New tab";
// invisible until filled.
class ReaderNewTabCard : public QWidget
{
    Q_OBJECT

public:
    explicit ReaderNewTabCard(QWidget *parent = nullptr);
    void setFilled(bool filled);
    bool filled() const { return m_filled; }
    QRectF faceRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_filled = false;
};

// The cards in a scrolling grid of columns at most 240 px wide, 14 px apart, each card
// 0.68 times as wide as tall.
class ReaderTabsOverviewGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kGap = 14;
    static constexpr double kAspect = 0.68;

    explicit ReaderTabsOverviewGrid(QWidget *parent = nullptr);

    // Cards in order, then the new-tab card when one is given; the grid takes them over.
    void setCards(const QList<ReaderTabCard *> &cards, ReaderNewTabCard *newCard);
    const QList<ReaderTabCard *> &cards() const { return m_cards; }
    ReaderNewTabCard *newCard() const { return m_newCard; }
    ReaderTabCard *cardFor(const QString &id) const;
    void revealNewCard();
    int columns() const { return m_columns; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCards();

    QScrollArea *m_scroll;
    QWidget *m_content;
    QList<ReaderTabCard *> m_cards;
    QPointer<ReaderNewTabCard> m_newCard;
    int m_columns = 1;
};

// The row at the bottom: "New tab" (a 48 px space at five tabs), the segmented control
// ("Bookmarks" while there are any, and the tab count) and "Done".
class ReaderTabsOverviewBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 72;

    struct State
    {
        int tabCount = 0;
        int bookmarkCount = 0;
        bool bookmarksMode = false;
        bool offersNewTab = true;
    };

    ReaderTabsOverviewBar(std::function<void()> newTab, std::function<void(bool bookmarks)> show, std::function<void()> done,
        QWidget *parent = nullptr);

    void setState(const State &state);
    const State &state() const { return m_state; }
    // Null when absent.
    QWidget *newTabButton() const;
    QWidget *bookmarksSegment() const;
    QWidget *countSegment() const { return m_count; }
    QWidget *doneButton() const { return m_done; }
    QString countText() const;
    bool countTappable() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutRow();

    State m_state;
    QWidget *m_newTab;
    QWidget *m_segments;
    QWidget *m_bookmarks;
    QWidget *m_count;
    QWidget *m_done;
};

// The card that flies between the bar's "New tab" and the new-tab card's face: its
// rectangle, corner radius (24 → 16) and plus (24 → 30 px) follow the flight's controller
// along ease-in-out-cubic. Takes no input.
class ReaderNewTabFlight : public QWidget
{
    Q_OBJECT

public:
    ReaderNewTabFlight(AnimationController &controller, QWidget *parent = nullptr);
    void setRects(std::optional<std::pair<QRectF, QRectF>> rects);
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController &m_controller;
    std::optional<std::pair<QRectF, QRectF>> m_rects;
};
