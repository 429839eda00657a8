#pragma once

#include "utils/color.h"
#include "utils/task.h"

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class HorizontalDragArea;

// The red of the band a delete swipe uncovers.
inline constexpr Color kSwipeDeleteRed = Color::argb(0xFFC0392B);

// A deletion's confirmation dialog: the title, the message, "Cancel" and "Delete". True
// only when "Delete" was chosen; any other way of closing it counts as false.
Task<bool> confirmDeletion(QWidget *context, QString title, QString message);

// A row that the user swipes from the end towards the start to delete it: the swipe
// uncovers a red band with a delete icon and "Delete" at its end and, once past a third of
// the width (or flung), asks for confirmation; only "Delete" lets the row go (the delete
// action runs), anything else puts it back. A drag towards the end is left to the views
// around it.
class SwipeToDelete : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kCompleteFraction = 0.35;

    SwipeToDelete(const QString &itemId, const QString &title, const QString &message, std::function<void()> onDelete, QWidget *child,
        QWidget *parent = nullptr);
    ~SwipeToDelete() override;

    const QString &itemId() const { return m_itemId; }
    QWidget *child() const { return m_child; }
    double offset() const { return m_offset; }
    bool confirming() const { return m_confirming; }
    // The band's corners (square by default).
    void setBandRadius(double radius) { m_bandRadius = radius; }
    // The band's colour and what stands at its end: the icon alone `iconInset` from the
    // edge, without the word "Delete" (a connected reference's red band).
    void setIconOnlyBand(Color color, const QString &icon, double iconInset);
    // Room left around the band, where the row's own shadow reaches (none by default).
    void setBandInsets(const QMargins &insets) { m_bandInsets = insets; }
    // As a completed swipe: asks and deletes on "Delete".
    void swipeAway();
    // Moves the row as a drag would (tests, and the painted look of a swipe under way).
    void setOffset(double offset);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static Task<> confirm(QPointer<SwipeToDelete> self);

    QString m_itemId;
    QString m_title;
    QString m_message;
    std::function<void()> m_onDelete;
    QWidget *m_child;
    HorizontalDragArea *m_drag;
    double m_offset = 0.0;
    double m_dragStartX = 0.0;
    double m_bandRadius = 0.0;
    QMargins m_bandInsets;
    Color m_bandColor = kSwipeDeleteRed;
    QString m_bandIcon = QStringLiteral("delete");
    double m_bandIconInset = 20.0;
    bool m_bandWord = true;
    bool m_confirming = false;
};
