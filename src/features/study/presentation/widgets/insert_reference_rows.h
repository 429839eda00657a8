#pragma once

#include "shared/widgets/press_bounce.h"
#include "utils/color.h"

#include <QFont>

#include <QString>

class CircularProgress;
class QLabel;

// A plain-text label of the insert-reference views in a size, weight and colour of the
// palette, wrapping.
QLabel *insertReferenceLabel(const QString &text, double px, QFont::Weight weight, Color color);

// The insert-reference sheet's preview row: "Insert <reference>" with a plus, or a small
// spinner while busy, when it ignores taps.
class InsertPreviewRow : public PressableBase
{
    Q_OBJECT

public:
    explicit InsertPreviewRow(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;

protected:
    bool takesTaps() const override { return hasAction() && !m_busy; }
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_text;
    bool m_busy = false;
    CircularProgress *m_spinner;
};

// One source of the sheet: a leading mark (a Material icon, or the lexicon glyph), a
// title, a subtitle and a chevron. Disabled, it ignores taps and is drawn at half opacity.
class InsertSourceRow : public PressableBase
{
    Q_OBJECT

public:
    InsertSourceRow(const QString &icon, const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    void setActive(bool active);
    bool isActive() const { return m_active; }

    QSize sizeHint() const override;

protected:
    bool takesTaps() const override { return hasAction() && m_active; }
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_title;
    QString m_subtitle;
    bool m_active = true;
};
