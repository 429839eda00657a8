#pragma once

#include <QDateTime>
#include <QWidget>

#include <optional>

class Clock;

// A catalogue card's note that corrections were applied lately: an auto-fix icon and
// "Updated today · 1 correction" in the primary colour, 4 px below the line above it.
// Nothing (no height) when the patch is older than seven days or in the future.
class CatalogUpdatedNote : public QWidget
{
    Q_OBJECT

public:
    // `clock` gives now; default the system clock.
    CatalogUpdatedNote(qint64 patchedAtMs, std::optional<int> paragraphs, QWidget *parent = nullptr, const Clock *clock = nullptr);

    // The note's text for a patch at `patchedAtMs` of `paragraphs` paragraphs at `now`.
    static std::optional<QString> label(qint64 patchedAtMs, std::optional<int> paragraphs, const QDateTime &now);

    const std::optional<QString> &text() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_label;
};
