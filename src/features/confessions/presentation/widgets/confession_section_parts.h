#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AnimationController;
class QPainter;

// Painted pieces of the confession section rows: the narration pill around a section
// label, the share / copy / save bar and the ornament rule. Each measures itself, paints
// at a place the row gives and answers where its parts are.

// A section label, bare or, while the narration reads the section, in a pill with an
// equaliser icon. The change runs 240 ms with an ease-out; `onRepaint` is called on every
// step so that a row repaints only itself.
class ConfessionAudioLabelPill
{
public:
    static constexpr std::chrono::milliseconds kSwitch{240};

    ConfessionAudioLabelPill(QString label, QFont font, QColor colour, bool isAudioActive);
    ~ConfessionAudioLabelPill();

    void setColour(QColor colour) { m_colour = std::move(colour); }

    // Animates to the new state; nothing moves that is not the pill.
    void setAudioActive(bool active, std::function<void()> onRepaint);
    bool isAudioActive() const { return m_active; }
    const QString &label() const { return m_label; }

    // The size of the pill as it will stand (the active form's padding included, so that
    // the rows never move when the narration arrives).
    QSizeF size() const;
    // The width it takes now: the bare label, growing into the pill while active.
    double shownWidth() const;
    void paint(QPainter &painter, const QPointF &topLeft) const;

private:
    double progress() const;

    QString m_label;
    QFont m_font;
    QColor m_colour;
    bool m_active;
    std::unique_ptr<AnimationController> m_switch;
};

// Share, Copy and Save (or Saved): spread across the width with labels under the icons,
// or compact, icons only with their labels as tooltips.
class ConfessionSectionActions
{
public:
    enum class Entry { share, copy, bookmark };

    ConfessionSectionActions(bool isBookmarked, bool compact);

    void setBookmarked(bool bookmarked) { m_bookmarked = bookmarked; }
    bool isBookmarked() const { return m_bookmarked; }
    bool isCompact() const { return m_compact; }

    double height() const;
    // The compact bar's width; the full bar takes what it is given.
    double compactWidth() const;
    void paint(QPainter &painter, const QRectF &box) const;
    std::optional<Entry> entryAt(const QRectF &box, const QPointF &point) const;
    QRectF entryRect(const QRectF &box, Entry entry) const;
    static QString labelOf(Entry entry, bool bookmarked);

private:
    bool m_bookmarked;
    bool m_compact;
};

// Plain text wrapped to a width in one font and colour, laid out once per width.
class ConfessionWrappedText
{
public:
    ConfessionWrappedText(QString text, QFont font, QColor colour, Qt::Alignment alignment = Qt::AlignLeft);
    ConfessionWrappedText(ConfessionWrappedText &&) noexcept;
    ConfessionWrappedText &operator=(ConfessionWrappedText &&) noexcept;
    ~ConfessionWrappedText();

    double layout(double width);
    double height() const { return m_height; }
    void paint(QPainter &painter, const QPointF &topLeft) const;
    const QString &text() const { return m_text; }
    void setColour(QColor colour) { m_colour = std::move(colour); }

private:
    QString m_text;
    QFont m_font;
    QColor m_colour;
    Qt::Alignment m_alignment;
    std::unique_ptr<QTextLayout> m_layout;
    double m_width = -1;
    double m_height = 0;
};

// A one-pixel line in the primary colour at 30 %, a small turned square and a second line.
void paintConfessionOrnamentRule(QPainter &painter, const QRectF &box);
constexpr double kConfessionOrnamentHeight = 10;
